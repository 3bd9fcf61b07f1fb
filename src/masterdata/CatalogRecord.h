#pragma once
// The record window every catalog shares: a frame with the key ("Código",
// locked) and the description ("Descripción"), and "&Aceptar" / "&Cancelar"
// below it. The list sets Estado (0 new, 1 edit), Id and the caption and shows
// it modally; on its first show the window runs ConfiguraForm, then takes a
// new key or loads the row Id. "&Aceptar" checks the fields (ComprobaDatos), inserts or updates the row
// and closes; "&Cancelar", Esc and the Close command close without writing.
// A catalog adds its own fields to the frame and states only its differences
// through the hooks below.
#include <QList>
#include <QSize>
#include <QString>
#include <QVariantList>

#include "data/Database.h"
#include "ui/Form.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class PictureButton;

class CatalogRecord : public RecordForm
{
    Q_OBJECT
public:
    QGroupBox *fraDatos;
    QLineEdit *txtId;
    QLineEdit *txtDes;
    PictureButton *cmdAceptar;
    PictureButton *cmdCancelar;

    // Checks the fields in order; a wrong field gets its message and the
    // focus. By default: the description must not be empty.
    bool ComprobaDatos() override;

protected:
    // `table` names the catalog's table (a constant); `desLength` is the
    // description's limit in characters and `desWidth` its box's width in twips.
    CatalogRecord(const QString &objectName, const QString &table, int desLength, int desWidth,
                  QWidget *parent);

    // The frame's grid: rows 0-3 hold "Código", txtId, "Descripción" and
    // txtDes in column 0; a catalog places its own fields from row 2 on.
    QGridLayout *datos;

    // Ends the construction: the client area (twips), whether the window is
    // centred on the screen, and the focus order of its fields and buttons.
    void finish(QSize clientTwips, bool centred, const QList<QWidget *> &focusOrder);

    // Enter in this field moves to the next one (combo boxes and the like;
    // text boxes do it already).
    void enterMovesOn(QWidget *field);

    // "Ponga una descripción"-style check of txtDes.
    bool checkDescription(const QString &message);

    // Catalog hooks. Lookup lists filled on activation, before the row is loaded.
    virtual void CargarListas() {}
    // Shows the catalog's own fields of the loaded row (SELECT *).
    virtual void showRow(const ResultSet &row) { Q_UNUSED(row); }
    // The catalog's own fields and the values to store, in the same order.
    virtual QStringList extraFields() const { return {}; }
    virtual QVariantList extraValues() const { return {}; }

    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The loaded row, kept from CargarDatos to GuardarCambios.
    ResultSet m_row;

private:
    void aceptar();
    void CargarDatos();
    void GuardarNova();
    void GuardarCambios();

    QString m_table;
};

// The rows a combo box of catalog rows offers: keys and labels in key order.
// The combo shows only the labels; the chosen row is found again by its
// label, the first row in key order winning when two labels are equal.
class LabelLookup
{
public:
    // Reads the rows of a query whose first column is the key and second the label.
    void load(const QString &sql);
    // Puts the labels into the combo and selects the first one.
    void fill(QComboBox *combo) const;
    // Selects the row with that key; the selection stays as it is when none has it.
    void select(QComboBox *combo, int key) const;
    // The key of the first row whose label equals the text exactly; 0 for none.
    int keyOf(const QString &label) const;
    int size() const { return int(m_keys.size()); }

private:
    QList<int> m_keys;
    QStringList m_labels;
};

// Places a window of that size in the middle of its screen.
void CentreOnScreen(QWidget *window);
