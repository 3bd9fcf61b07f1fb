/*
 * Holds the record windows for catalog rows plus small shared helpers. RecordWindow builds the
 * group box with a locked grey key field and the "&Aceptar"/"&Cancelar" buttons; a subclass adds
 * its fields to `datos` and then calls finish to lay out, chain focus and fix the size.
 * CatalogRecord adds the description field and a list of bound columns, each a field name with
 * show and value functions. CargarDatos, GuardarNova and GuardarCambios walk that list in the same
 * order, so field names and values line up. LabelLookup keeps keys and labels in parallel lists,
 * so a combo index maps back to a key.
 */
#include "ui/CatalogRecord.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "data/Funciones.h"
#include "data/Schema.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

void CentreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window is centred on the screen's available area. Without a screen it stays where it is.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void FillKeyedCombo(QComboBox *combo, const QString &sql)
{
    combo->clear();
    const ResultSet rs = Select(sql);
    for (const QVariantList &row : rs.rows)
        combo->addItem(PlainText(row.at(1)), row.at(0));
    combo->setCurrentIndex(rs.isEmpty() ? -1 : 0);
}

QString PlainText(const QVariant &value)
{
    // A NULL value shows as an empty field.
    return value.isNull() ? QString() : value.toString();
}

// ---- RecordWindow ----------------------------------------------------------

RecordWindow::RecordWindow(const QString &objectName, int keyWidth, QWidget *parent, const QString &keyLabel)
    : RecordForm(parent)
{
    setObjectName(objectName);
    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    datos = new QGridLayout(fraDatos);
    datos->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    datos->setVerticalSpacing(Twips(30));
    datos->setHorizontalSpacing(Twips(120));

    lblId = new QLabel(keyLabel, fraDatos);
    lblId->setObjectName(QStringLiteral("lblId"));
    txtId = new QLineEdit(fraDatos);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->setReadOnly(true);
    // keyWidth is in twips, for example 1572 for a catalog record.
    txtId->setFixedWidth(Twips(keyWidth));
    // The key is locked and grey, and has none of the field behaviour.
    QPalette grey = txtId->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtId->setPalette(grey);
    SetNoFocusColour(txtId);
    SetKeepCaret(txtId);
    SetEnterKeepsKey(txtId);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    setCancelButton(cmdCancelar);
    connect(cmdAceptar, &QAbstractButton::clicked, this, &RecordWindow::AceptarFicha);
    // Cancelling closes the window with Rejected.
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(QDialog::Rejected); });
}

void RecordWindow::finish(QSize clientTwips, bool centred, const QList<QWidget *> &focusOrder)
{
    // The frame and buttons are laid out only here, after the subclass has added its fields. The
    // final stretch takes any extra height below the buttons.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(80));
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(60));
    layout->setSpacing(Twips(105));
    layout->addWidget(fraDatos);
    layout->addLayout(buttons);
    layout->addStretch();

    for (int i = 0; i + 1 < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);

    // As in the list window, the layout is activated first so the fixed size is never smaller than
    // the widgets need.
    layout->activate();
    const QSize client(Twips(clientTwips.width()), Twips(clientTwips.height()));
    setFixedSize(client.expandedTo(minimumSizeHint()));
    if (centred)
        CentreOnScreen(this);
}

void RecordWindow::enterMovesOn(QWidget *field)
{
    // The window watches the field's key presses through eventFilter.
    field->installEventFilter(this);
}

bool RecordWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter in a watched field sends a Tab instead, moving focus to the next field.
        // The key press is consumed, so the field itself never sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PulsarTecla(Qt::Key_Tab);
            return true;
        }
    }
    return RecordForm::eventFilter(watched, event);
}

// ---- CatalogRecord ---------------------------------------------------------

CatalogRecord::CatalogRecord(const QString &objectName, const QString &table, int desLength, int desWidth,
                             QWidget *parent)
    : RecordWindow(objectName, 1572, parent), m_table(table)
{
    txtDes = new QLineEdit(fraDatos);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    // desLength limits the number of characters that can be typed; desWidth is in twips.
    txtDes->setMaxLength(desLength);
    txtDes->setFixedWidth(Twips(desWidth));

    // The key and the description take grid rows 0 to 3. addLookup places its label and combo at
    // rows 4 and 5.
    datos->addWidget(lblId, 0, 0, Qt::AlignLeft);
    datos->addWidget(txtId, 1, 0, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Descripción"), fraDatos), 2, 0, Qt::AlignLeft);
    datos->addWidget(txtDes, 3, 0, Qt::AlignLeft);
}

void CatalogRecord::bind(const QString &field, std::function<void(const QVariant &)> show,
                         std::function<QVariant()> value)
{
    // The binding order is the column order of the INSERT and UPDATE, and the order of values().
    m_columns.append({field, std::move(show), std::move(value)});
}

QComboBox *CatalogRecord::addLookup(const QString &name, const QString &caption, const QString &field,
                                    const QString &sql)
{
    auto *combo = new QComboBox(fraDatos);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setFixedWidth(Twips(4572));
    datos->addWidget(new QLabel(caption, fraDatos), 4, 0, Qt::AlignLeft);
    datos->addWidget(combo, 5, 0, Qt::AlignLeft);
    enterMovesOn(combo);

    // The lookup is shared by the fill closure and both bound functions. The combo stays empty
    // until activate runs the fill. The saved value is the key at the current index, or 0 when
    // nothing is selected.
    auto lookup = std::make_shared<LabelLookup>();
    m_lists.append([lookup, combo, sql] {
        lookup->load(sql);
        lookup->fill(combo);
    });
    bind(
        field, [lookup, combo](const QVariant &v) { lookup->select(combo, v.toInt()); },
        [lookup, combo]() -> QVariant { return lookup->keyAt(combo->currentIndex()); });
    return combo;
}

void CatalogRecord::activate()
{
    // The lists are filled before the row is loaded, so select can find the stored keys among
    // them. A new record shows the next free key from fNuevoCodigo.
    ConfiguraForm();
    RunDb(this, [this] {
        for (const auto &fill : m_lists)
            fill();
        if (Estado == Nuevo)
            txtId->setText(QString::number(fNuevoCodigo(m_table, QStringLiteral("Id"))));
        else
            CargarDatos();
    });
    (m_firstField ? m_firstField : txtDes)->setFocus();
}

void CatalogRecord::CargarDatos()
{
    checkNames();
    const ResultSet row = Select(QStringLiteral("SELECT * FROM %1 WHERE Id = ?").arg(m_table), {Id});
    txtId->setText(QString::number(Id));
    // For a missing row the key is shown and the description cleared; the bound fields keep what
    // they had.
    if (row.isEmpty()) {
        txtDes->clear();
        return;
    }
    txtDes->setText(PlainText(row.value(0, QStringLiteral("Des"))));
    for (const Column &c : m_columns)
        c.show(row.value(0, c.field));
}

bool CatalogRecord::checkDescription(const QString &message)
{
    // Only emptiness is checked: a description made of spaces passes.
    if (!txtDes->text().isEmpty())
        return true;
    ShowNotice(this, message);
    txtDes->setFocus();
    return false;
}

bool CatalogRecord::ComprobaDatos()
{
    return checkDescription(QStringLiteral("Ponga una descripción"));
}

void CatalogRecord::checkNames() const
{
    // Table and field names reach the SQL text: only the schema's own.
    RequireSchemaField(m_table, QStringLiteral("Id"));
    for (const QString &f : fields())
        RequireSchemaField(m_table, f);
}

// Des comes first, then each bound field in binding order, matching values().
QStringList CatalogRecord::fields() const
{
    QStringList f{QStringLiteral("Des")};
    for (const Column &c : m_columns)
        f << c.field;
    return f;
}

QVariantList CatalogRecord::values() const
{
    QVariantList v{txtDes->text()};
    for (const Column &c : m_columns)
        v << c.value();
    return v;
}

void CatalogRecord::GuardarNova()
{
    checkNames();
    bool ok = false;
    int key = txtId->text().toInt(&ok);
    // If txtId does not hold a number, a fresh key is taken at save time.
    if (!ok) // the key could not be taken when the window opened
        key = fNuevoCodigo(m_table, QStringLiteral("Id"));
    const QStringList columns = QStringList{QStringLiteral("Id")} + fields();
    const QStringList marks(columns.size(), QStringLiteral("?"));
    // With one bound field F this becomes INSERT INTO table (Id, Des, F) VALUES (?, ?, ?), bound
    // to the key, the description text and F's value.
    Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            QVariantList{key} + values());
}

void CatalogRecord::GuardarCambios()
{
    checkNames();
    QStringList sets;
    for (const QString &f : fields())
        sets << f + QStringLiteral(" = ?");
    // The key is never changed.
    Execute(QStringLiteral("UPDATE %1 SET %2 WHERE Id = ?").arg(m_table, sets.join(QStringLiteral(", "))),
            values() << Id);
}

// ---- LabelLookup -----------------------------------------------------------

void LabelLookup::load(const QString &sql)
{
    // Both lists are cleared before reading, so they stay parallel. Column 0 of the query gives
    // the keys and column 1 the labels.
    m_keys.clear();
    m_labels.clear();
    const ResultSet rs = Select(sql);
    for (int r = 0; r < rs.size(); ++r) {
        m_keys << rs.value(r, 0).toInt();
        m_labels << rs.value(r, 1).toString();
    }
}

void LabelLookup::fill(QComboBox *combo) const
{
    combo->clear();
    combo->addItems(m_labels);
    // The first label is selected; an empty list leaves the combo with no selection.
    if (!m_labels.isEmpty())
        combo->setCurrentIndex(0);
}

void LabelLookup::select(QComboBox *combo, int key) const
{
    const int i = int(m_keys.indexOf(key));
    // A key that is not in the list leaves the combo's current item unchanged.
    if (i >= 0)
        combo->setCurrentIndex(i);
}

int LabelLookup::keyAt(int index) const
{
    // An index out of range, such as -1 from an empty combo, gives 0.
    return m_keys.value(index, 0);
}

int LabelLookup::keyOf(const QString &label) const
{
    const int i = int(m_labels.indexOf(label));
    // The first label that matches gives its key; a label not in the list gives 0.
    return i < 0 ? 0 : m_keys.at(i);
}
