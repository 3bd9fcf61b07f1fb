/*
 * Edits one class-diary entry in a modal record dialog: day, group, subject, description and
 * progress level. activate fills both combos with keyed items, then either sets up a new entry (a
 * new Id, today's date, defaults taken from the list's row) or loads the stored row through
 * CargarDatos. ComprobaDatos checks the inputs, and values() builds the five values that
 * GuardarNova and GuardarCambios bind, each with Id added last. Horario marks the window with tag
 * "A", so the activate that follows the timetable keeps what was typed.
 */
#include "diary/frmDiarioClaseFicha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Groups.h"
#include "data/Numbers.h"
#include "diary/frmHorarios.h"
#include "ui/CatalogRecord.h"
#include "ui/Fields.h"
#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

frmDiarioClaseFicha::frmDiarioClaseFicha(QWidget *parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frmDiarioClaseFicha"));
    setWindowTitle(QStringLiteral("Apunte de Diario"));

    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    mskDia = new QLineEdit(fraDatos);
    mskDia->setObjectName(QStringLiteral("mskDia"));
    mskDia->setFixedWidth(Twips(1400));
    SetFieldRole(mskDia, FieldRole::Date);
    cmbGrupo = new QComboBox(fraDatos);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setMinimumWidth(Twips(3500));
    cmbMateria = new QComboBox(fraDatos);
    cmbMateria->setObjectName(QStringLiteral("cmbMateria"));
    cmbMateria->setMinimumWidth(Twips(3500));
    txtDes = new MemoBox(QStringLiteral("txtDes"), 255, fraDatos);
    txtDes->setEnterMovesOn();
    txtDes->setFixedHeight(Twips(1500));
    sldListo = new QSlider(Qt::Horizontal, fraDatos);
    sldListo->setObjectName(QStringLiteral("sldListo"));
    // Levels 0..4 are the stored progress values; the list shows them times 25, so each step is 25
    // %.
    sldListo->setRange(0, 4);
    sldListo->setSingleStep(1);
    sldListo->setPageStep(1);
    sldListo->setTickPosition(QSlider::TicksBelow);
    sldListo->setTickInterval(1);

    auto *g = new QGridLayout(fraDatos);
    g->addWidget(new QLabel(QStringLiteral("Día"), fraDatos), 0, 0);
    g->addWidget(mskDia, 1, 0, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Grupo"), fraDatos), 0, 1);
    g->addWidget(cmbGrupo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Materia"), fraDatos), 0, 2);
    g->addWidget(cmbMateria, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Descripción de la tarea"), fraDatos), 2, 0, 1, 3);
    g->addWidget(txtDes, 3, 0, 1, 3);
    auto *scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("0%"), fraDatos));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("50%"), fraDatos));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("100%"), fraDatos));
    g->addWidget(sldListo, 4, 0, 1, 3);
    g->addLayout(scale, 5, 0, 1, 3);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    cmdHorario = new PictureButton(QStringLiteral("cmdHorario"), QStringLiteral("&Horario"), QStringLiteral("horario"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addStretch();
    buttons->addWidget(cmdHorario);
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraDatos);
    v->addLayout(buttons);

    setTabOrder(mskDia, cmbGrupo);
    setTabOrder(cmbGrupo, cmbMateria);
    setTabOrder(cmbMateria, txtDes);
    setTabOrder(txtDes, sldListo);
    setTabOrder(sldListo, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
    setTabOrder(cmdCancelar, cmdHorario);

    // Enter in either combo acts as Tab.
    for (QComboBox *c : {cmbGrupo, cmbMateria})
        OnEnter(c, [] { PulsarTecla(Qt::Key_Tab); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] { AceptarFicha(); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(QDialog::Rejected); });
    connect(cmdHorario, &QAbstractButton::clicked, this, [this] { Horario(); });
    // Esc opens the timetable, not "&Cancelar".
    setCancelButton(cmdHorario);
}

void frmDiarioClaseFicha::activate()
{
    // Back from the timetable: what was typed stays.
    if (tag == QLatin1String("A")) {
        tag.clear();
        return;
    }
    ConfiguraForm();
    const bool ok = RunDb(this, [this] {
        // Each item carries its row's key, so an entry keeps its own group
        // and subject even beside a namesake.
        FillKeyedCombo(cmbGrupo, ListaGruposSql());
        FillKeyedCombo(cmbMateria, QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Des COLLATE ES, Id"));
        if (Estado == Nuevo) {
            // A new entry takes its key from fNuevoCodigo on tblDiarioClase's Id before anything
            // is typed; GuardarNova inserts it with that Id.
            Id = fNuevoCodigo(QStringLiteral("tblDiarioClase"), QStringLiteral("Id"));
            for (auto [combo, text] : {std::pair{cmbGrupo, grupoLista}, std::pair{cmbMateria, materiaLista}}) {
                // The list's texts must match an item exactly, case included; an empty or
                // unmatched text leaves the combo's own current item.
                const int i = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (i >= 0)
                    combo->setCurrentIndex(i);
            }
            mskDia->setText(Today().toString(QStringLiteral("dd/MM/yyyy")));
            txtDes->setText(QString());
            sldListo->setValue(0);
        } else {
            CargarDatos();
        }
    });
    // On a database failure the focus is not moved.
    if (!ok)
        return;
    mskDia->setFocus();
}

void frmDiarioClaseFicha::CargarDatos()
{
    const ResultSet rs = Select(QStringLiteral("SELECT Dia, IdGrupo, IdMat, Des, Listo FROM tblDiarioClase WHERE Id = ?"), {Id});
    // Without a stored row for Id, the fields keep what they held.
    if (rs.isEmpty())
        return;
    mskDia->setText(DateToText(rs.value(0, 0)));
    // The combos are matched by key, not by text, so a duplicate label still selects the entry's
    // own group or subject; an unknown key leaves the combo as filled.
    const int g = cmbGrupo->findData(rs.value(0, 1).toInt());
    if (g >= 0)
        cmbGrupo->setCurrentIndex(g);
    const int m = cmbMateria->findData(rs.value(0, 2).toInt());
    if (m >= 0)
        cmbMateria->setCurrentIndex(m);
    txtDes->setText(PlainText(rs.value(0, 3)));
    sldListo->setValue(rs.value(0, 4).toInt());
}

bool frmDiarioClaseFicha::ComprobaDatos()
{
    // A combo with no current item (index -1) fails; any chosen item passes.
    if (cmbGrupo->currentIndex() < 0) {
        ShowNotice(this, QStringLiteral("Seleccione un grupo"));
        cmbGrupo->setFocus();
        return false;
    }
    if (cmbMateria->currentIndex() < 0) {
        ShowNotice(this, QStringLiteral("Seleccione una materia"));
        cmbMateria->setFocus();
        return false;
    }
    const QString dia = DateBoxText(mskDia);
    // An empty day passes: values() stores no day for it.
    if (!dia.isEmpty() && !ParseDate(dia).isValid()) {
        ShowNotice(this, QStringLiteral("Ponga un día correcto"));
        mskDia->setFocus();
        return false;
    }
    return true;
}

// The order matches both statements' column lists, so the Id the callers append binds the last
// placeholder: the Id column in the insert and the WHERE in the update.
QVariantList frmDiarioClaseFicha::values() const
{
    // An empty day stores no day; the note is stored as typed, "" included.
    return {TextToStoredDate(DateBoxText(mskDia)), cmbGrupo->currentData(), cmbMateria->currentData(),
            txtDes->text(), sldListo->value()};
}

void frmDiarioClaseFicha::GuardarNova()
{
    Execute(QStringLiteral("INSERT INTO tblDiarioClase (Dia, IdGrupo, IdMat, Des, Listo, Id) VALUES (?, ?, ?, ?, ?, ?)"),
            values() << Id);
}

void frmDiarioClaseFicha::GuardarCambios()
{
    Execute(QStringLiteral("UPDATE tblDiarioClase SET Dia = ?, IdGrupo = ?, IdMat = ?, Des = ?, Listo = ? WHERE Id = ?"),
            values() << Id);
}

void frmDiarioClaseFicha::Horario()
{
    // The tag is set before the timetable opens, so the next activate skips the reload and clears
    // the tag, and only that one activation is skipped.
    tag = QStringLiteral("A");
    frmHorarios horario(this);
    OpenModal(this, &horario);
}
