/*
 * Implements the shared catalog record window and a keyed lookup list for combo boxes. The
 * constructor builds the frame, the locked key box and the description box, and wires the buttons.
 * A subclass adds its fields and then calls finish, which lays out, orders and sizes the window.
 * On activation the lists load first, then a new key is taken or the row is read and handed to
 * showRow. aceptar writes only after ComprobaDatos passes, appending extraFields and extraValues
 * in matching order.
 */
#include "masterdata/CatalogRecord.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "data/Funciones.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

void CentreOnScreen(QWidget *window)
{
    // A window with no screen is left where it is. Example: an area centred on (960, 520) with a
    // 400 by 300 window puts the window's top-left corner at (760, 370).
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

CatalogRecord::CatalogRecord(const QString &objectName, const QString &table, int desLength, int desWidth,
                             QWidget *parent)
    : RecordForm(parent), m_table(table)
{
    setObjectName(objectName);
    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    datos = new QGridLayout(fraDatos);
    datos->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    datos->setVerticalSpacing(Twips(30));
    datos->setHorizontalSpacing(Twips(120));

    txtId = new QLineEdit(fraDatos);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->setReadOnly(true);
    txtId->setFixedWidth(Twips(1572));
    // The key is locked and grey, and has none of the field behaviour.
    QPalette grey = txtId->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtId->setPalette(grey);
    SetNoFocusColour(txtId);
    SetKeepCaret(txtId);
    SetEnterKeepsKey(txtId);

    txtDes = new QLineEdit(fraDatos);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    txtDes->setMaxLength(desLength);
    txtDes->setFixedWidth(Twips(desWidth));

    datos->addWidget(new QLabel(QStringLiteral("Código"), fraDatos), 0, 0, Qt::AlignLeft);
    datos->addWidget(txtId, 1, 0, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Descripción"), fraDatos), 2, 0, Qt::AlignLeft);
    datos->addWidget(txtDes, 3, 0, Qt::AlignLeft);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    setCancelButton(cmdCancelar);
    connect(cmdAceptar, &QAbstractButton::clicked, this, &CatalogRecord::aceptar);
    // "&Cancelar" closes with Rejected and writes nothing.
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(QDialog::Rejected); });
}

void CatalogRecord::finish(QSize clientTwips, bool centred, const QList<QWidget *> &focusOrder)
{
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

    // Each widget is chained to the next one. A list of one widget, or of none, sets no order.
    for (int i = 0; i + 1 < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);

    // The layout is activated first so that minimumSizeHint counts the subclass's fields. The
    // window is then fixed at the larger of the requested size and that hint, in each direction.
    layout->activate();
    const QSize client(Twips(clientTwips.width()), Twips(clientTwips.height()));
    setFixedSize(client.expandedTo(minimumSizeHint()));
    if (centred)
        CentreOnScreen(this);
}

void CatalogRecord::enterMovesOn(QWidget *field)
{
    field->installEventFilter(this);
}

bool CatalogRecord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter become a Tab press and are swallowed. Every other event goes on to
        // RecordForm.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PulsarTecla(Qt::Key_Tab);
            return true;
        }
    }
    return RecordForm::eventFilter(watched, event);
}

void CatalogRecord::activate()
{
    ConfiguraForm();
    RunDb(this, [this] {
        // Lists are filled before the row loads so that showRow can select entries in them.
        CargarListas();
        if (Estado == 0)
            txtId->setText(QString::number(fNuevoCodigo(m_table, QStringLiteral("Id"))));
        else
            CargarDatos();
    });
    txtDes->setFocus();
}

void CatalogRecord::CargarDatos()
{
    // With no row for Id, the description is cleared and showRow is not called, so the catalog's
    // own fields stay as they were.
    m_row = Select(QStringLiteral("SELECT * FROM %1 WHERE Id = ?").arg(m_table), {Id});
    txtId->setText(QString::number(Id));
    txtDes->setText(m_row.isEmpty() ? QString() : m_row.value(0, QStringLiteral("Des")).toString());
    if (!m_row.isEmpty())
        showRow(m_row);
}

bool CatalogRecord::checkDescription(const QString &message)
{
    // Only an empty text is refused; a description of spaces passes.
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

void CatalogRecord::aceptar()
{
    if (!ComprobaDatos())
        return;
    // RunDb reports whether the write went through. On failure the window stays open with the
    // typed data.
    const bool saved = RunDb(this, [this] {
        if (Estado == 0)
            GuardarNova();
        else
            GuardarCambios();
    });
    if (saved)
        closeForm(QDialog::Accepted);
}

void CatalogRecord::GuardarNova()
{
    bool ok = false;
    int key = txtId->text().toInt(&ok);
    if (!ok) // the key could not be taken when the window opened
        key = fNuevoCodigo(m_table, QStringLiteral("Id"));
    // Example with extraFields {"Obs"}: "INSERT INTO <table> (Id, Des, Obs) VALUES (?, ?, ?)". The
    // field and value lists must stay the same length.
    QStringList fields{QStringLiteral("Id"), QStringLiteral("Des")};
    fields += extraFields();
    QVariantList values{key, txtDes->text()};
    values += extraValues();
    const QStringList marks(fields.size(), QStringLiteral("?"));
    Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_table, fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

void CatalogRecord::GuardarCambios()
{
    QStringList sets{QStringLiteral("Des = ?")};
    for (const QString &f : extraFields())
        sets << f + QStringLiteral(" = ?");
    QVariantList values{txtDes->text()};
    values += extraValues();
    // Id goes last to match the WHERE placeholder: "UPDATE <table> SET Des = ?, Obs = ? WHERE Id =
    // ?".
    values << Id;
    Execute(QStringLiteral("UPDATE %1 SET %2 WHERE Id = ?").arg(m_table, sets.join(QStringLiteral(", "))), values);
}

void LabelLookup::load(const QString &sql)
{
    // Both lists are cleared first, so each load replaces the old rows and keys and labels stay
    // aligned index for index.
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
    if (!m_labels.isEmpty())
        combo->setCurrentIndex(0);
}

void LabelLookup::select(QComboBox *combo, int key) const
{
    const int i = int(m_keys.indexOf(key));
    if (i >= 0)
        combo->setCurrentIndex(i);
}

int LabelLookup::keyOf(const QString &label) const
{
    // Exact comparison of values, first in key order.
    const int i = int(m_labels.indexOf(label));
    // Example: labels "A", "B", "A" with keys 2, 5, 9 give 2 for "A". An unknown label gives 0.
    return i >= 0 ? m_keys.at(i) : 0;
}
