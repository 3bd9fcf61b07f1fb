#pragma once
// The record windows of the school-structure catalogs.
//
// RecordWindow is what every one of them shares: a frame with the locked key
// box and its label ("Código" in the catalogs, "Identificador" elsewhere), "&Aceptar" and "&Cancelar" below it, Enter as Tab in the
// boxes that ask for it, and the acceptance: ComprobaDatos, then GuardarNova
// (Estado 0) or GuardarCambios (Estado 1), then the window closes.
// "&Cancelar", Esc and the Close command close it without writing.
//
// CatalogRecord adds the description ("Descripción") and does the whole job
// for a table keyed by Id: on its first show it runs ConfiguraForm, then takes
// a new key (fNuevoCodigo, taken when the window opens) or loads the row Id,
// and it inserts or updates the row. A catalog only places its own fields in
// the frame and binds each of them to its column.
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>

#include "data/Database.h"
#include "ui/Form.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class PictureButton;

// The text of a stored value as a box shows it: "" for an empty (null) value.
QString PlainText(const QVariant &value);

class RecordWindow : public RecordForm
{
    Q_OBJECT
public:
    QGroupBox *fraDatos;
    QLabel *lblId;
    QLineEdit *txtId;
    PictureButton *cmdAceptar;
    PictureButton *cmdCancelar;

protected:
    // `keyWidth`: the key box's width in twips; `keyLabel` the text of its
    // label, which the window places with the box.
    RecordWindow(const QString &objectName, int keyWidth, QWidget *parent,
                 const QString &keyLabel = QStringLiteral("Código"));

    // The frame's grid, for the window's labels and fields.
    QGridLayout *datos;

    // Ends the construction: the client area (twips), whether the window is
    // centred on the screen, and the focus order of its fields and buttons.
    void finish(QSize clientTwips, bool centred, const QList<QWidget *> &focusOrder);

    // Enter in this field moves to the next one (combo boxes and the like;
    // text boxes do it already).
    void enterMovesOn(QWidget *field);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

class CatalogRecord : public RecordWindow
{
    Q_OBJECT
public:
    QLineEdit *txtDes;

    // Checks the fields in order; a wrong field gets its message and the
    // focus. By default: the description must not be empty.
    bool ComprobaDatos() override;

protected:
    // `table` names the catalog's table (a constant); `desLength` is the
    // description's limit in characters and `desWidth` its box's width in twips.
    CatalogRecord(const QString &objectName, const QString &table, int desLength, int desWidth,
                  QWidget *parent);

    // The frame's rows 0-3 hold "Código", txtId, "Descripción" and txtDes in
    // column 0; a catalog places its own fields from row 2 on.

    // A column of the catalog's own: `show` puts the loaded row's value on
    // screen, `value` gives what is stored. Columns are written in the order
    // they are bound.
    void bind(const QString &field, std::function<void(const QVariant &)> show, std::function<QVariant()> value);
    // A text box of the catalog's own: shows the column ("" when empty),
    // stores what was typed.
    template <class Box>
    void bindText(const QString &field, Box *box)
    {
        bind(field, [box](const QVariant &v) { box->setText(PlainText(v)); }, [box]() -> QVariant { return box->text(); });
    }
    // A combo box of catalog rows under its label, in rows 4 and 5 of the
    // frame (4572 twips wide, nothing typed into it, Enter moves on). `sql`
    // reads the offered rows, key then label, in key order, when the window
    // opens; the first is preselected. The loaded row's key is shown when it
    // is offered, and the key stored is that of the chosen entry, even when
    // another row has the same label (0 when nothing can be offered).
    QComboBox *addLookup(const QString &name, const QString &caption, const QString &field, const QString &sql);

    // The field that has the focus when the window opens (txtDes by default).
    void setFirstField(QWidget *field) { m_firstField = field; }

    // "Ponga una descripción"-style check of txtDes.
    bool checkDescription(const QString &message);

    void activate() override;
    void GuardarNova() override;
    void GuardarCambios() override;

private:
    struct Column
    {
        QString field;
        std::function<void(const QVariant &)> show;
        std::function<QVariant()> value;
    };

    void CargarDatos();
    // Throws DbError unless the table and every bound field are the schema's.
    void checkNames() const;
    QStringList fields() const;
    QVariantList values() const;

    QString m_table;
    QWidget *m_firstField = nullptr;
    QList<Column> m_columns;
    QList<std::function<void()>> m_lists; // lookup lists, filled on activation
};

// The rows a combo box of catalog rows offers: keys and labels in key order.
// The combo shows only the labels; the chosen row is the entry at the combo's
// index, so two rows with the same label stay apart.
class LabelLookup
{
public:
    // Reads the rows of a query whose first column is the key and second the label.
    void load(const QString &sql);
    // Puts the labels into the combo and selects the first one.
    void fill(QComboBox *combo) const;
    // Selects the row with that key; the selection stays as it is when none has it.
    void select(QComboBox *combo, int key) const;
    // The key of the entry at that combo index; 0 for none.
    int keyAt(int index) const;
    // The key of the first row whose label equals the text exactly; 0 for
    // none. For filters, which take every row by its label (never for a
    // save, which stores the chosen entry's own key).
    int keyOf(const QString &label) const;
    int size() const { return int(m_keys.size()); }

private:
    QList<int> m_keys;
    QStringList m_labels;
};

// Fills a combo box with the rows of a query, key then label: each item
// shows the label and carries the key as its data; the first item is
// selected, and nothing when there is no row.
void FillKeyedCombo(QComboBox *combo, const QString &sql);

// Places a window of that size in the middle of its screen.
void CentreOnScreen(QWidget *window);
