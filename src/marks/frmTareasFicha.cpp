/*
 * Edits one row of tblTareas inside a RecordWindow: activate fills the four catalog combos, then
 * either takes a new key or loads the stored row into the fields. Each combo entry carries its
 * row's key, which ShowKey uses to show a stored key and ChosenKey reads back on saving.
 * ComprobaDatos rejects incomplete input, and values() builds the ten field values in one order
 * shared by the INSERT and the UPDATE. GuardarNova and GuardarCambios differ only in adding Id at
 * the front or the back to fit their placeholders.
 */
#include "marks/frmTareasFicha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "data/Funciones.h"
#include "data/Groups.h"
#include "data/Numbers.h"
#include "ui/Fields.h"
#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// The key the combo's chosen entry carries; null when none is chosen.
QVariant ChosenKey(const QComboBox *combo)
{
    // Index -1, as ShowKey leaves it for an unmatched key, yields a null value.
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

// Shows the entry carrying `key`; none when no entry carries it.
void ShowKey(QComboBox *combo, const QVariant &key)
{
    int index = -1;
    // Keys compare as 64-bit integers and the loop stops at the first match; a null key skips the
    // loop, and e.g. stored key 7 with no entry 7 leaves index -1 and a blank combo.
    for (int i = 0; !key.isNull() && i < combo->count() && index < 0; ++i)
        if (combo->itemData(i).toLongLong() == key.toLongLong())
            index = i;
    combo->setCurrentIndex(index);
}

// Checks a date box: empty or a date.
bool DateOk(const QLineEdit *box)
{
    const QString text = DateBoxText(box);
    return text.isEmpty() || ParseDate(text).isValid();
}
} // namespace

frmTareasFicha::frmTareasFicha(QWidget *parent) : RecordWindow(QStringLiteral("frmTareasFicha"), 1000, parent)
{
    // The task's key is taken on opening but not shown: neither its box nor
    // its caption, which no layout places and would be drawn over the
    // first field's.
    lblId->hide();
    txtId->hide();

    auto combo = [this](const char *name) {
        auto *c = new QComboBox(fraDatos);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);
        c->setFixedWidth(Twips(4000));
        enterMovesOn(c);
        return c;
    };
    cmbTipoTarea = combo("cmbTipoTarea");
    cmbEvaluacion = combo("cmbEvaluacion");
    cmbGrupo = combo("cmbGrupo");
    cmbMateria = combo("cmbMateria");

    txtDes = new QLineEdit(fraDatos);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    txtDes->setMaxLength(50);
    mskFecIni = new QLineEdit(fraDatos);
    mskFecIni->setObjectName(QStringLiteral("mskFecIni"));
    mskFecFin = new QLineEdit(fraDatos);
    mskFecFin->setObjectName(QStringLiteral("mskFecFin"));
    for (QLineEdit *box : {mskFecIni, mskFecFin}) {
        SetFieldRole(box, FieldRole::Date);
        box->setFixedWidth(Twips(1500));
    }
    chkNota = new QCheckBox(QStringLiteral("Computa para Nota"), fraDatos);
    chkNota->setObjectName(QStringLiteral("chkNota"));
    chkFin = new QCheckBox(QStringLiteral("FINALIZADA"), fraDatos);
    chkFin->setObjectName(QStringLiteral("chkFin"));
    txtObs = new MemoBox(QStringLiteral("txtObs"), 250, fraDatos);
    txtObs->setFixedHeight(Twips(1200));

    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), fraDatos); };
    datos->addWidget(label("Tipo de Tarea"), 0, 0);
    datos->addWidget(cmbTipoTarea, 1, 0);
    datos->addWidget(label("Evaluación"), 0, 1);
    datos->addWidget(cmbEvaluacion, 1, 1);
    datos->addWidget(label("Grupo"), 2, 0);
    datos->addWidget(cmbGrupo, 3, 0);
    datos->addWidget(label("Materia"), 2, 1);
    datos->addWidget(cmbMateria, 3, 1);
    datos->addWidget(label("Descripción de la tarea"), 4, 0, 1, 2);
    datos->addWidget(txtDes, 5, 0, 1, 2);
    auto *fechas = new QGridLayout;
    fechas->addWidget(label("Fecha Inicio"), 0, 0);
    fechas->addWidget(mskFecIni, 1, 0);
    fechas->addWidget(label("Fecha Finalización"), 0, 1);
    fechas->addWidget(mskFecFin, 1, 1);
    fechas->addWidget(chkNota, 1, 2);
    fechas->addWidget(chkFin, 1, 3);
    fechas->setColumnStretch(4, 1);
    datos->addLayout(fechas, 6, 0, 1, 2);
    datos->addWidget(label("Observaciones"), 7, 0, 1, 2);
    datos->addWidget(txtObs, 8, 0, 1, 2);

    finish({8700, 6300}, true,
           {cmbTipoTarea, cmbEvaluacion, cmbGrupo, cmbMateria, txtDes, mskFecIni, mskFecFin, chkNota, chkFin, txtObs,
            cmdAceptar, cmdCancelar});
}

void frmTareasFicha::activate()
{
    ConfiguraForm();
    // Combos are filled before CargarDatos because ShowKey can only select entries already
    // present.
    RunDb(this, [this] {
        CargarCombos();
        // A new task takes its key from fNuevoCodigo when the window opens, before anything is
        // saved; GuardarNova inserts with that key.
        if (Estado == Nuevo)
            Id = fNuevoCodigo(QStringLiteral("tblTareas"), QStringLiteral("Id"));
        else
            CargarDatos();
    });
    cmbTipoTarea->setFocus();
}

void frmTareasFicha::CargarCombos()
{
    FillKeyedCombo(cmbTipoTarea, QStringLiteral("SELECT Id, Des FROM tblTareasTipos ORDER BY Id"));
    FillKeyedCombo(cmbEvaluacion, QStringLiteral("SELECT Id, Des FROM tblEvaluaciones ORDER BY Id"));
    FillKeyedCombo(cmbGrupo, ListaGruposSql());
    // Subjects are sorted by name with the ES collation, then key, unlike the task list's combo,
    // which sorts by key.
    FillKeyedCombo(cmbMateria, QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Des COLLATE ES, Id"));
}

void frmTareasFicha::CargarDatos()
{
    const ResultSet rs = Select(QStringLiteral("SELECT Des, FecIni, FecFin, Obs, IdTip, IdEva, IdGru, IdMat, Nota, Fin "
                                               "FROM tblTareas WHERE Id = ?"),
                                {Id});
    // With no row for Id the fields keep whatever the constructor and CargarCombos left in them.
    if (rs.isEmpty())
        return;
    txtDes->setText(PlainText(rs.value(0, 0)));
    mskFecIni->setText(DateToText(rs.value(0, 1)));
    mskFecFin->setText(DateToText(rs.value(0, 2)));
    txtObs->setText(PlainText(rs.value(0, 3)));
    ShowKey(cmbTipoTarea, rs.value(0, 4));
    ShowKey(cmbEvaluacion, rs.value(0, 5));
    ShowKey(cmbGrupo, rs.value(0, 6));
    ShowKey(cmbMateria, rs.value(0, 7));
    // Nonzero flags tick the boxes; values() writes them back as 1 or 0.
    chkNota->setChecked(rs.value(0, 8).toInt() != 0);
    chkFin->setChecked(rs.value(0, 9).toInt() != 0);
}

bool frmTareasFicha::ComprobaDatos()
{
    // Every condition is evaluated when the array is built, but they are reported in array order,
    // not screen order: description, evaluation, group, subject, type, then the dates. Only the
    // first failure shows its message and takes the focus.
    const struct { bool ok; const char *message; QWidget *field; } checks[] = {
        {!txtDes->text().isEmpty(), "Ponga una descripción a la tarea", txtDes},
        {cmbEvaluacion->currentIndex() >= 0, "Seleccione una evaluación", cmbEvaluacion},
        {cmbGrupo->currentIndex() >= 0, "Seleccione un grupo", cmbGrupo},
        {cmbMateria->currentIndex() >= 0, "Seleccione una materia", cmbMateria},
        {cmbTipoTarea->currentIndex() >= 0, "Seleccione un tipo de tarea", cmbTipoTarea},
        {DateOk(mskFecIni), "Ponga una fecha de inicio correcta", mskFecIni},
        {DateOk(mskFecFin), "Ponga una fecha de finalización correcta", mskFecFin},
    };
    for (const auto &c : checks) {
        if (!c.ok) {
            ShowNotice(this, QString::fromUtf8(c.message));
            c.field->setFocus();
            return false;
        }
    }
    return true;
}

QVariantList frmTareasFicha::values() const
{
    // The order Des, FecIni, FecFin, Obs, IdTip, IdEva, IdGru, IdMat, Nota, Fin is the column
    // order of both statements below; reordering it would store values in the wrong columns.
    return {txtDes->text(),
            TextToStoredDate(DateBoxText(mskFecIni)),
            TextToStoredDate(DateBoxText(mskFecFin)),
            txtObs->text(),
            ChosenKey(cmbTipoTarea),
            ChosenKey(cmbEvaluacion),
            ChosenKey(cmbGrupo),
            ChosenKey(cmbMateria),
            chkNota->isChecked() ? 1 : 0,
            chkFin->isChecked() ? 1 : 0};
}

void frmTareasFicha::GuardarNova()
{
    QVariantList v = values();
    // Id goes first to match the INSERT's leading Id column: eleven values for eleven
    // placeholders.
    v.prepend(Id);
    Execute(QStringLiteral("INSERT INTO tblTareas (Id, Des, FecIni, FecFin, Obs, IdTip, IdEva, IdGru, IdMat, Nota, Fin) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            v);
}

void frmTareasFicha::GuardarCambios()
{
    QVariantList v = values();
    // Id goes last, for the WHERE placeholder after the ten SET ones.
    v.append(Id);
    Execute(QStringLiteral("UPDATE tblTareas SET Des = ?, FecIni = ?, FecFin = ?, Obs = ?, IdTip = ?, IdEva = ?, "
                           "IdGru = ?, IdMat = ?, Nota = ?, Fin = ? WHERE Id = ?"),
            v);
}
