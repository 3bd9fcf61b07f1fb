/*
 * Edits the session at one timetable cell. activate refills the group and subject lists, each
 * headed by "SIN ASIGNAR" for no key. For a new session it then reserves a fresh key; otherwise it
 * loads the lowest-keyed session stored at the cell. m_loadedId is the stored row being edited, or
 * zero when there is none, and it gates deletion. GuardarNova inserts at the cell's position.
 * GuardarCambios updates the row and, in the same transaction, gives its colour to every session
 * with the same text.
 */
#include "diary/frmHorarioSesiones.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Groups.h"
#include "ui/CatalogRecord.h"
#include "ui/Choosers.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

namespace {
// Label of the leading no-choice entry; keyOf also reads any entry with this text as no key.
const QString kSinAsignar = QStringLiteral("SIN ASIGNAR");
}

// m_color starts as the button face colour, which a new session stores unless a colour is chosen.
frmHorarioSesiones::frmHorarioSesiones(QWidget *parent) : RecordForm(parent), m_color(kButtonFaceColour)
{
    setObjectName(QStringLiteral("frmHorarioSesiones"));
    setWindowTitle(QStringLiteral("Horario. Sesión"));
    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    cmbGrupo = new QComboBox(fraDatos);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbMateria = new QComboBox(fraDatos);
    cmbMateria->setObjectName(QStringLiteral("cmbMateria"));
    txtDes = new QLineEdit(fraDatos);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    txtDes->setMaxLength(30);
    cmdColor = new QPushButton(QStringLiteral("Color"), fraDatos);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdBorrar->setFixedSize(Twips(1000), Twips(1000));

    auto *datos = new QGridLayout(fraDatos);
    datos->addWidget(new QLabel(QStringLiteral("Grupo"), fraDatos), 0, 0);
    datos->addWidget(cmbGrupo, 1, 0, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Materia"), fraDatos), 2, 0);
    datos->addWidget(cmbMateria, 3, 0, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Descripción de la tarea"), fraDatos), 4, 0);
    datos->addWidget(txtDes, 5, 0);
    datos->addWidget(cmdColor, 5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdBorrar);
    buttons->addStretch();
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraDatos);
    v->addLayout(buttons);
    resize(Twips(6000), Twips(4200));
    // Tab runs group, subject, text, colour, accept, cancel, and ends on delete.
    setTabOrder(cmbGrupo, cmbMateria);
    setTabOrder(cmbMateria, txtDes);
    setTabOrder(txtDes, cmdColor);
    setTabOrder(cmdColor, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
    setTabOrder(cmdCancelar, cmdBorrar);

    // Enter in either list acts as Tab and moves on to the next field.
    for (QComboBox *c : {cmbGrupo, cmbMateria})
        OnEnter(c, [] { PulsarTecla(Qt::Key_Tab); });
    setCancelButton(cmdCancelar);
    connect(cmdColor, &QAbstractButton::clicked, this, [this] { elegirColor(); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] { AceptarFicha(); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { borrar(); });
    // Paints the colour button with the starting colour before anything is loaded.
    showColour();
}

void frmHorarioSesiones::setCaption(const QString &caption)
{
    // Caption keeps the line break; only the title is flattened, e.g. "Lunes a las 08:00\n09:00"
    // shows as "Lunes a las 08:00 09:00".
    Caption = caption;
    setWindowTitle(QString(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void frmHorarioSesiones::activate()
{
    // When consumeEditTag returns true, nothing is reloaded and the fields keep what they hold.
    if (consumeEditTag())
        return;
    ConfiguraForm();
    RunDb(this, [this] {
        // Both lists are refilled before the record is read, so CargarDatos can find its keys in
        // them.
        CargarCombo(cmbGrupo, ListaGruposSql());
        CargarCombo(cmbMateria, QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Des COLLATE ES, Id"));
        if (Estado == Nuevo) {
            // A new session takes a fresh key from the table; m_loadedId at zero marks that
            // nothing is stored yet.
            Id = fNuevoCodigo(QStringLiteral("tblHorarioSesiones"), QStringLiteral("Id"));
            m_loadedId = 0;
        } else {
            CargarDatos();
        }
    });
    // There is no stored session to delete yet.
    cmdBorrar->setEnabled(Estado != Nuevo && m_loadedId != 0);
    showColour();
    cmbGrupo->setFocus(Qt::OtherFocusReason);
}

void frmHorarioSesiones::CargarCombo(QComboBox *combo, const QString &sql)
{
    // The placeholder is inserted at index 0 after the fill, so every real entry sits at index 1
    // or above; keyOf and the select lambda rely on this.
    FillKeyedCombo(combo, sql);
    combo->insertItem(0, kSinAsignar, QVariant());
    combo->setCurrentIndex(0);
}

void frmHorarioSesiones::CargarDatos()
{
    // Of several sessions in one cell, the lowest key is the one shown and edited.
    const ResultSet rs = Select(QStringLiteral("SELECT Id, IdGru, IdMat, Des, Color FROM tblHorarioSesiones "
                                               "WHERE OrdenHora = ? AND OrdenDia = ? ORDER BY Id LIMIT 1"),
                                {OrdenHora, OrdenDia});
    // No session at the cell: the fields keep their defaults and m_loadedId keeps its value, zero
    // on a fresh form.
    if (rs.isEmpty())
        return;
    // Id and m_loadedId both take the stored key; GuardarCambios and borrar act on m_loadedId.
    m_loadedId = rs.value(0, 0).toInt();
    Id = m_loadedId;
    txtDes->setText(PlainText(rs.value(0, 3)));
    // A NULL colour leaves m_color as it was.
    if (!rs.value(0, 4).isNull())
        m_color = rs.value(0, 4).toLongLong();
    // A key whose row is gone shows "SIN ASIGNAR" (and saves NULL).
    auto select = [](QComboBox *combo, const QVariant &key) {
        // findData gives -1 for a missing key, and index 0 is the placeholder, so both fall back
        // to it; e.g. a key found at index 3 selects 3, and one not found selects 0.
        const int i = key.isNull() ? -1 : combo->findData(key.toInt());
        combo->setCurrentIndex(i > 0 ? i : 0);
    };
    select(cmbGrupo, rs.value(0, 1));
    select(cmbMateria, rs.value(0, 2));
}

void frmHorarioSesiones::showColour()
{
    // The style sheet is scoped to this button's object name, so other buttons keep their look.
    cmdColor->setStyleSheet(
        QStringLiteral("QPushButton#cmdColor { background-color: %1; }").arg(ColorFromNumber(m_color).name()));
}

void frmHorarioSesiones::elegirColor()
{
    // The chooser opens on the current colour; cancelling returns nothing and leaves the colour as
    // it is.
    const std::optional<QColor> chosen = ChooseColor(this, ColorFromNumber(m_color));
    if (!chosen)
        return;
    const qint64 number = NumberFromColor(*chosen);
    if (number == 0) // black is no choice
        return;
    m_color = number;
    showColour();
}

QVariant frmHorarioSesiones::keyOf(const QComboBox *combo)
{
    // The entry's own key: a namesake row is never taken for it. An entry
    // reading "SIN ASIGNAR" (a subject so named included) stores NULL.
    if (combo->currentIndex() <= 0 || combo->currentText() == kSinAsignar)
        return QVariant(QMetaType(QMetaType::Int));
    // Otherwise the key stored with the entry when the list was filled.
    return combo->currentData();
}

bool frmHorarioSesiones::ComprobaDatos()
{
    // Only the text is required; group and subject may stay unassigned.
    if (txtDes->text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Ponga una descripción a la sesión"));
        txtDes->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmHorarioSesiones::GuardarNova()
{
    // The position comes from the opener's OrdenDia and OrdenHora, and Id was reserved in
    // activate.
    Execute(QStringLiteral("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {Id, OrdenDia, OrdenHora, keyOf(cmbGrupo), keyOf(cmbMateria), txtDes->text(), m_color});
}

void frmHorarioSesiones::GuardarCambios()
{
    const QString des = txtDes->text();
    // Both updates sit in one transaction, committed only after the second.
    Transaction tx;
    Execute(QStringLiteral("UPDATE tblHorarioSesiones SET Des = ?, Color = ?, IdGru = ?, IdMat = ? WHERE Id = ?"),
            {des, m_color, keyOf(cmbGrupo), keyOf(cmbMateria), m_loadedId});
    // The text is the colour key: every session with it takes the colour.
    Execute(QStringLiteral("UPDATE tblHorarioSesiones SET Color = ? WHERE Des = ? COLLATE NOCASEU"), {m_color, des});
    tx.commit();
}

void frmHorarioSesiones::borrar()
{
    // No stored row (a new session, or a cell found empty) means nothing to delete.
    if (m_loadedId == 0)
        return;
    if (!AskYesNo(this, QStringLiteral("Está seguro de eliminar esta sesión?")))
        return;
    // The form closes as accepted only when RunDb reports that the delete went through.
    if (RunDb(this, [this] { Execute(QStringLiteral("DELETE FROM tblHorarioSesiones WHERE Id = ?"), {m_loadedId}); }))
        closeForm(QDialog::Accepted);
}
