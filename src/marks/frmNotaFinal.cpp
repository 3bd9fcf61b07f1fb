/*
 * A mark dialog for a student's evaluation mark or for the ordinary or extraordinary final mark,
 * chosen by Tipo, together with a remark. activate shows the existing mark and loads its remark
 * when Nota is not -1. Aceptar checks the typed number and stores the mark and the remark;
 * Eliminar removes the mark. Each closes the dialog with Accepted only when its database work
 * succeeds. Eval and FinalO update the existing row or insert one; FinalE only updates a row that
 * the ordinary mark has created.
 */
#include "marks/frmNotaFinal.h"

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "marks/MarkBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmNotaFinal::frmNotaFinal(QWidget *parent)
    : MarkDialog(QStringLiteral("frmNotaFinal"), QStringLiteral("Nota Final"), parent)
{
    cmdEliminar = new PictureButton(QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar"), QStringLiteral("borrar"), this);
    layOut(nullptr, {cmdAceptar, cmdCancelar, cmdEliminar});

    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] {
        // When the mark box has just refused its text, the click does nothing; checkMark then
        // stops the save when the text does not give a number.
        if (txtNota->justRefused() || !checkMark())
            return;
        if (GuardarNotaFinal())
            closeForm(QDialog::Accepted);
    });
    connect(cmdEliminar, &QAbstractButton::clicked, this, [this] {
        // Deleting skips checkMark, so a mark whose text does not parse can still be deleted,
        // though not right after the box refused it.
        if (txtNota->justRefused())
            return;
        if (EliminarNota())
            closeForm(QDialog::Accepted);
    });
}

void frmNotaFinal::activate()
{
    // -1 stands for a student with no mark yet: the box keeps its text and no remark is loaded.
    if (Nota != -1) {
        txtNota->setText(FormatShort(Nota));
        CargarObs();
    }
    txtNota->setFocus(Qt::OtherFocusReason);
    txtNota->selectAll();
}

bool frmNotaFinal::checkMark()
{
    return numberOrRefuse().has_value();
}

void frmNotaFinal::CargarObs()
{
    RunDb(this, [this] {
        QVariant obs;
        if (Tipo == QLatin1String("Eval"))
            obs = SelectValue(QStringLiteral("SELECT Obs FROM tblNotasEval WHERE IdEval = ? AND IdMat = ? AND IdAlu = ? "
                                             "ORDER BY Id"),
                              {IdEval, IdMat, IdAlu});
        else
            obs = SelectValue(QStringLiteral("SELECT Obs FROM tblNotasFinal WHERE IdMat = ? AND IdAlu = ? ORDER BY Id"),
                              {IdMat, IdAlu});
        // A NULL Obs shows as an empty remark instead of the text of a null value.
        txtObs->setPlainText(obs.isNull() ? QString() : obs.toString());
    });
}

bool frmNotaFinal::GuardarNotaFinal()
{
    // On the Aceptar path checkMark has already accepted the text; 0.0 is used only when it does
    // not parse.
    const double nota = ParseDecimal(txtNota->text()).value_or(0.0);
    const QString obs = txtObs->toPlainText();
    if (Tipo == QLatin1String("Eval")) {
        // One row per student, evaluation and subject: update it when it exists.
        return RunDb(this, [&] {
            Transaction tx;
            if (Execute(QStringLiteral("UPDATE tblNotasEval SET Nota = ?, Obs = ? WHERE IdEval = ? AND IdMat = ? AND IdAlu = ?"),
                        {nota, obs, IdEval, IdMat, IdAlu})
                == 0)
                Execute(QStringLiteral("INSERT INTO tblNotasEval (Id, IdEval, IdMat, IdAlu, Nota, Obs) VALUES (?, ?, ?, ?, ?, ?)"),
                        {fNuevoCodigo(QStringLiteral("tblNotasEval"), QStringLiteral("Id")), IdEval, IdMat, IdAlu, nota, obs});
            tx.commit();
        });
    }
    if (Tipo == QLatin1String("FinalO")) {
        return RunDb(this, [&] {
            Transaction tx;
            // FinalO creates the subject's final row when it is missing, with NotaE left out of
            // the insert.
            if (Execute(QStringLiteral("UPDATE tblNotasFinal SET NotaO = ?, Obs = ? WHERE IdMat = ? AND IdAlu = ?"),
                        {nota, obs, IdMat, IdAlu})
                == 0)
                Execute(QStringLiteral("INSERT INTO tblNotasFinal (Id, IdMat, IdAlu, NotaO, Obs) VALUES (?, ?, ?, ?, ?)"),
                        {fNuevoCodigo(QStringLiteral("tblNotasFinal"), QStringLiteral("Id")), IdMat, IdAlu, nota, obs});
            tx.commit();
        });
    }
    if (Tipo == QLatin1String("FinalE")) {
        // Stays -1 unless the update runs to completion; only then does it hold the count of
        // changed rows.
        int changed = -1;
        if (!RunDb(this, [&] {
                changed = Execute(QStringLiteral("UPDATE tblNotasFinal SET NotaE = ?, Obs = ? WHERE IdMat = ? AND IdAlu = ?"),
                                  {nota, obs, IdMat, IdAlu});
            }))
            return false;
        // A failed update has already returned false above, so this notice follows only an update
        // that ran but matched no row. The remark is then not stored either.
        if (changed == 0) {
            // Only the ordinary mark creates the subject's final row: say so
            // rather than drop the mark without a word.
            ShowNotice(this, QStringLiteral("No se puede guardar la nota extraordinaria: la materia no tiene nota final "
                                            "ordinaria. Ponga primero la nota final ordinaria."));
            return false;
        }
        return true;
    }
    // Any other Tipo stores nothing and keeps the dialog open.
    return false;
}

bool frmNotaFinal::EliminarNota()
{
    return RunDb(this, [&] {
        // FinalE clears only NotaE, so the ordinary mark and the remark stay. FinalO deletes the
        // whole row, including NotaE and the remark. An unknown Tipo runs no statement.
        if (Tipo == QLatin1String("Eval"))
            Execute(QStringLiteral("DELETE FROM tblNotasEval WHERE IdEval = ? AND IdMat = ? AND IdAlu = ?"), {IdEval, IdMat, IdAlu});
        else if (Tipo == QLatin1String("FinalO"))
            Execute(QStringLiteral("DELETE FROM tblNotasFinal WHERE IdMat = ? AND IdAlu = ?"), {IdMat, IdAlu});
        else if (Tipo == QLatin1String("FinalE"))
            Execute(QStringLiteral("UPDATE tblNotasFinal SET NotaE = NULL WHERE IdMat = ? AND IdAlu = ?"), {IdMat, IdAlu});
    });
}
