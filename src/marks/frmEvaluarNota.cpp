/*
 * Edits one student's mark and remark in one task and stores them. On activation the range comes
 * from the task's type, or 0 to 10 when no row is found, and an existing mark fills the boxes.
 * Accept checks the range, writes the row in one transaction and closes. The rubric button stores
 * the mark first, so the rubric window gets a real key in IdNota. The text that window hands back
 * is written to the box with m_fromRubric set, which lets it skip the range check until the
 * teacher types again.
 */
#include "marks/frmEvaluarNota.h"

#include <QLabel>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "marks/MarkBox.h"
#include "marks/frmEvaluarNotaRubrica.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmEvaluarNota::frmEvaluarNota(QWidget *parent)
    : MarkDialog(QStringLiteral("frmEvaluarNota"), QStringLiteral("Nota de Tarea"), parent)
{
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    cmdRubricar = new PictureButton(QStringLiteral("cmdRubricar"), QStringLiteral("&Rubricar"), QStringLiteral("editar"), this);
    layOut(lblInfo, {cmdRubricar, cmdAceptar, cmdCancelar});

    // Typing over a mark the rubric wrote brings it back under the range check.
    connect(txtNota, &QLineEdit::textEdited, this, [this] { m_fromRubric = false; });
    // Neither button acts when the mark box reports it has just refused its text.
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] {
        if (!txtNota->justRefused())
            aceptar();
    });
    connect(cmdRubricar, &QAbstractButton::clicked, this, [this] {
        if (!txtNota->justRefused())
            rubricar();
    });
}

void frmEvaluarNota::setMarkFromRubric(const QString &text)
{
    txtNota->setText(text);
    m_fromRubric = true;
}

void frmEvaluarNota::CargarLimites()
{
    // The defaults are set first, so a task without a type row, or a failed read, keeps the range
    // 0 to 10.
    m_min = 0;
    m_max = 10;
    RunDb(this, [this] {
        const ResultSet rs = Select(QStringLiteral("SELECT tblTareasTipos.Min, tblTareasTipos.Max FROM tblTareas "
                                                   "INNER JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id "
                                                   "WHERE tblTareas.Id = ?"),
                                    {IdTarea});
        if (!rs.isEmpty()) {
            m_min = rs.value(0, 0).toInt();
            m_max = rs.value(0, 1).toInt();
        }
    });
}

void frmEvaluarNota::activate()
{
    // rubricar sets "A" before opening the rubric window. The activation on return skips the
    // reload, which would reset the range and refill the boxes from the opener's Nota and Obs.
    if (tag == QLatin1String("A")) {
        tag.clear();
        return;
    }
    CargarLimites();
    lblInfo->setText(QStringLiteral("Nota mínima: %1 | Nota máxima: %2").arg(m_min).arg(m_max));
    // Only an existing mark fills the boxes; for a new one they keep their text.
    if (IdNota != -1) {
        txtNota->setText(FormatShort(Nota));
        txtObs->setPlainText(Obs);
    }
    txtNota->setFocus(Qt::OtherFocusReason);
    txtNota->selectAll();
}

bool frmEvaluarNota::checkMark()
{
    const auto v = numberOrRefuse();
    if (!v)
        return false;
    // Out of range, the box is set to the bound and false is returned, so nothing is stored yet.
    // With Max 10, typing 12 shows the notice and leaves 10 in the box for a second Accept.
    if (*v > m_max) {
        ShowNotice(this, QStringLiteral("El valor máximo permitido es ") + QString::number(m_max));
        txtNota->setText(QString::number(m_max));
        return false;
    }
    if (*v < m_min) {
        ShowNotice(this, QStringLiteral("El valor mínimo permitido es ") + QString::number(m_min));
        txtNota->setText(QString::number(m_min));
        return false;
    }
    return true;
}

bool frmEvaluarNota::GuardarNota()
{
    // The text is parsed again here, so a rubric mark that skipped checkMark is still not stored
    // when numberOrRefuse gives no value.
    const auto v = numberOrRefuse();
    if (!v)
        return false;
    const double nota = *v;
    const QString obs = txtObs->toPlainText();
    int newKey = IdNota;
    const bool ok = RunDb(this, [&] {
        Transaction tx;
        // One row per task and student: update it when it exists.
        int changed = Execute(QStringLiteral("UPDATE tblNotas SET Nota = ?, Obs = ? WHERE IdTarea = ? AND IdAlu = ?"),
                              {nota, obs, IdTarea, IdAlu});
        // There is no row for the task and student yet, so a new key comes from fNuevoCodigo and
        // the row is inserted.
        if (changed == 0) {
            newKey = fNuevoCodigo(QStringLiteral("tblNotas"), QStringLiteral("Id"));
            Execute(QStringLiteral("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota, Obs) VALUES (?, ?, ?, ?, ?)"),
                    {newKey, IdTarea, IdAlu, nota, obs});
        } else if (IdNota == -1) {
            // The row existed although the opener passed -1. Its key, the first Id of the pair, is
            // read back so that IdNota names the row.
            newKey = SelectValue(QStringLiteral("SELECT Id FROM tblNotas WHERE IdTarea = ? AND IdAlu = ? ORDER BY Id"),
                                 {IdTarea, IdAlu})
                         .toInt();
        }
        tx.commit();
    });
    // IdNota only takes the new key when the transaction ran; a failure leaves it as it was.
    if (ok)
        IdNota = newKey;
    return ok;
}

void frmEvaluarNota::aceptar()
{
    // A button pressed through its access key leaves the focus in the box:
    // the check runs here too, except for a mark the rubric marking wrote.
    if (!m_fromRubric && !checkMark())
        return;
    // The dialog stays open when storing fails.
    if (GuardarNota())
        closeForm(QDialog::Accepted);
}

void frmEvaluarNota::rubricar()
{
    // The mark is stored first, so the values have a mark to belong to; a
    // mark the rubric wrote is stored as written.
    if (!m_fromRubric && !checkMark())
        return;
    // Set before storing, so activations until the rubric window closes skip the reload. It is
    // cleared again when storing fails, since no rubric window opens.
    tag = QStringLiteral("A");
    if (!GuardarNota()) {
        tag.clear();
        return;
    }
    frmEvaluarNotaRubrica rubrica(this);
    rubrica.NotaMaxTarea = m_max;
    rubrica.IdTarea = IdTarea;
    // IdNota here is the key GuardarNota has just stored.
    rubrica.IdNota = IdNota;
    rubrica.DesTarea = DesTarea;
    rubrica.Alumno = windowTitle();
    rubrica.Nota = txtNota->text();
    OpenModal(this, &rubrica);
    // Nothing comes back when the teacher kept the mark, and the box then keeps its text.
    if (const auto nota = rubrica.notaNueva())
        setMarkFromRubric(*nota);
}
