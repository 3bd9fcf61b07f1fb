/*
 * Edits one row of tblTareasTiposValor: an evaluation picked from tblEvaluaciones and a
 * whole-number value. The caller sets Estado plus either Id or the IdTareaTipo, IdMat and IdGrupo
 * keys before activation. activate fills the evaluation list first, then either draws a new Id or
 * loads the stored row. ComprobaDatos guards the two save paths, which both read the value through
 * valor(). An insert writes all three caller keys. An update changes only the evaluation and the
 * value, so a saved weight never moves to another type, subject or group.
 */
#include "masterdata/frmTareasTiposValores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "ui/CatalogRecord.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmTareasTiposValores::frmTareasTiposValores(QWidget *parent)
    : RecordWindow(QStringLiteral("frmTareasTiposValores"), 1452, parent, QStringLiteral("Identificador"))
{
    txtId->setText(QStringLiteral("0"));

    cmbAvaliacion = new QComboBox(fraDatos);
    cmbAvaliacion->setObjectName(QStringLiteral("cmbAvaliacion"));
    cmbAvaliacion->setEditable(false);
    cmbAvaliacion->setFixedWidth(Twips(3372));
    enterMovesOn(cmbAvaliacion);

    txtValor = new QLineEdit(QStringLiteral("0"), fraDatos);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    txtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtValor->setFixedWidth(Twips(1812));
    SetFieldRole(txtValor, FieldRole::Numeric);

    auto *labelValor = new QLabel(QStringLiteral("Valor"), fraDatos);
    labelValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Captions go in row 0 and their editors in row 1 below them. Only the evaluation column (1)
    // takes extra width.
    datos->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    datos->addWidget(lblId, 0, 0);
    datos->addWidget(txtId, 1, 0);
    datos->addWidget(new QLabel(QStringLiteral("Avaliación"), fraDatos), 0, 1);
    datos->addWidget(cmbAvaliacion, 1, 1);
    datos->addWidget(labelValor, 0, 2);
    datos->addWidget(txtValor, 1, 2);
    datos->setColumnStretch(1, 1);

    finish({7452, 2520}, true, {txtId, cmbAvaliacion, txtValor, cmdAceptar, cmdCancelar});
}

void frmTareasTiposValores::activate()
{
    ConfiguraForm();
    // The evaluations must be in the combo before CargarDatos runs, because it selects the stored
    // evaluation by searching the entries' data.
    RunDb(this, [this] {
        CargarEvaluaciones();
        if (Estado == Nuevo)
            txtId->setText(QString::number(fNuevoCodigo(QStringLiteral("tblTareasTiposValor"), QStringLiteral("Id"))));
        else
            CargarDatos();
    });
    cmbAvaliacion->setFocus();
}

void frmTareasTiposValores::CargarEvaluaciones()
{
    // The rest of this window relies on each entry's data being the evaluation Id. findData in
    // CargarDatos and currentData in both saves use it as IdEval.
    FillKeyedCombo(cmbAvaliacion, QStringLiteral("SELECT Id, Des FROM tblEvaluaciones ORDER BY Id"));
}

void frmTareasTiposValores::CargarDatos()
{
    // Column 0 is the value and column 1 the evaluation key. The inner join returns nothing when
    // the row's IdEval has no evaluation.
    const ResultSet rs = Select(QStringLiteral("SELECT tblTareasTiposValor.Valor, tblEvaluaciones.Id AS IdAval "
                                               "FROM tblTareasTiposValor INNER JOIN tblEvaluaciones "
                                               "ON tblTareasTiposValor.IdEval = tblEvaluaciones.Id "
                                               "WHERE tblTareasTiposValor.Id = ?"),
                                {Id});
    // The Id is shown even when no row came back. In that case the combo and value box keep what
    // they held before.
    txtId->setText(QString::number(Id));
    if (rs.isEmpty())
        return;
    // The weight's own evaluation entry, by key: two evaluations may share a name.
    const int index = cmbAvaliacion->findData(rs.value(0, 1).toInt());
    // An evaluation key missing from the list leaves the combo on its current entry.
    if (index >= 0)
        cmbAvaliacion->setCurrentIndex(index);
    const QVariant v = rs.value(0, 0);
    txtValor->setText(v.isNull() ? QStringLiteral("0") : v.toString());
}

// Same reading as the task type limits, but for the qint32 range. For example, "2147483648" gives
// nothing.
std::optional<qint32> frmTareasTiposValores::valor() const
{
    const auto v = ParseWhole(txtValor->text());
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

bool frmTareasTiposValores::ComprobaDatos()
{
    // Unlike the task type check, this one stops at the first failure. A bad value is reset to 0
    // and selected, so the next keystroke replaces it.
    if (!valor()) {
        ShowNotice(this, QStringLiteral("Ponga un valor correcto"));
        txtValor->setText(QStringLiteral("0"));
        txtValor->setFocus();
        txtValor->selectAll();
        return false;
    }
    // A weight belongs to an evaluation: without one there is nothing to store.
    if (cmbAvaliacion->currentIndex() < 0) {
        ShowNotice(this, QStringLiteral("Elija una evaluación"));
        cmbAvaliacion->setFocus();
        return false;
    }
    return true;
}

// *valor() assumes ComprobaDatos has just passed. With an unreadable value box there is nothing to
// dereference.
void frmTareasTiposValores::GuardarNova()
{
    Execute(QStringLiteral("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {txtId->text().toInt(), IdTareaTipo, cmbAvaliacion->currentData(), IdMat, IdGrupo, *valor()});
}

void frmTareasTiposValores::GuardarCambios()
{
    Execute(QStringLiteral("UPDATE tblTareasTiposValor SET IdEval = ?, Valor = ? WHERE Id = ?"),
            {cmbAvaliacion->currentData(), *valor(), Id});
}
