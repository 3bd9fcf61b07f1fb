#include "marks/frmNotaFinal.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "marks/MarkBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmNotaFinal::frmNotaFinal(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmNotaFinal"));
    setWindowTitle(QStringLiteral("Nota Final"));

    fraDatos = new QFrame(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    fraDatos->setFrameShape(QFrame::StyledPanel);
    lblNota = new QLabel(QStringLiteral("Nota"), fraDatos);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    txtNota = new MarkBox(QStringLiteral("txtNota"), fraDatos);
    txtNota->setMinimumSize(Twips(2652), Twips(696));
    lblObs = new QLabel(QStringLiteral("Observaciones"), fraDatos);
    lblObs->setObjectName(QStringLiteral("lblObs"));
    txtObs = new RemarksBox(QStringLiteral("txtObs"), 250, fraDatos);
    txtObs->setMinimumSize(Twips(5000), Twips(1200));
    auto *g = new QGridLayout(fraDatos);
    g->addWidget(lblNota, 0, 0);
    g->addWidget(txtNota, 1, 0, Qt::AlignTop);
    g->addWidget(lblObs, 0, 1);
    g->addWidget(txtObs, 1, 1);
    g->setColumnStretch(1, 1);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    cmdEliminar = new PictureButton(QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar"), QStringLiteral("borrar"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addWidget(cmdEliminar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraDatos, 1);
    v->addLayout(buttons);

    setTabOrder(txtNota, txtObs);
    setCancelButton(cmdCancelar);
    txtNota->setCheck([this] { return checkMark(); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] {
        if (txtNota->justRefused() || !checkMark())
            return;
        if (GuardarNotaFinal())
            closeForm(QDialog::Accepted);
    });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] {
        if (!txtNota->justRefused())
            closeForm(QDialog::Rejected);
    });
    connect(cmdEliminar, &QAbstractButton::clicked, this, [this] {
        if (txtNota->justRefused())
            return;
        if (EliminarNota())
            closeForm(QDialog::Accepted);
    });
}

void frmNotaFinal::activate()
{
    if (Nota != -1) {
        txtNota->setText(FormatShort(Nota));
        CargarObs();
    }
    txtNota->setFocus(Qt::OtherFocusReason);
    txtNota->selectAll();
}

bool frmNotaFinal::checkMark()
{
    if (ParseDecimal(txtNota->text()))
        return true;
    ShowNotice(this, QStringLiteral("Ponga un nº correcto"));
    txtNota->takeFocusBack();
    return false;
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
        txtObs->setPlainText(obs.isNull() ? QString() : obs.toString());
    });
}

bool frmNotaFinal::GuardarNotaFinal()
{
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
            if (Execute(QStringLiteral("UPDATE tblNotasFinal SET NotaO = ?, Obs = ? WHERE IdMat = ? AND IdAlu = ?"),
                        {nota, obs, IdMat, IdAlu})
                == 0)
                Execute(QStringLiteral("INSERT INTO tblNotasFinal (Id, IdMat, IdAlu, NotaO, Obs) VALUES (?, ?, ?, ?, ?)"),
                        {fNuevoCodigo(QStringLiteral("tblNotasFinal"), QStringLiteral("Id")), IdMat, IdAlu, nota, obs});
            tx.commit();
        });
    }
    if (Tipo == QLatin1String("FinalE")) {
        int changed = -1;
        if (!RunDb(this, [&] {
                changed = Execute(QStringLiteral("UPDATE tblNotasFinal SET NotaE = ?, Obs = ? WHERE IdMat = ? AND IdAlu = ?"),
                                  {nota, obs, IdMat, IdAlu});
            }))
            return false;
        if (changed == 0) {
            // Only the ordinary mark creates the subject's final row: say so
            // rather than drop the mark without a word.
            ShowNotice(this, QStringLiteral("No se puede guardar la nota extraordinaria: la materia no tiene nota final "
                                            "ordinaria. Ponga primero la nota final ordinaria."));
            return false;
        }
        return true;
    }
    return false;
}

bool frmNotaFinal::EliminarNota()
{
    return RunDb(this, [&] {
        if (Tipo == QLatin1String("Eval"))
            Execute(QStringLiteral("DELETE FROM tblNotasEval WHERE IdEval = ? AND IdMat = ? AND IdAlu = ?"), {IdEval, IdMat, IdAlu});
        else if (Tipo == QLatin1String("FinalO"))
            Execute(QStringLiteral("DELETE FROM tblNotasFinal WHERE IdMat = ? AND IdAlu = ?"), {IdMat, IdAlu});
        else if (Tipo == QLatin1String("FinalE"))
            Execute(QStringLiteral("UPDATE tblNotasFinal SET NotaE = NULL WHERE IdMat = ? AND IdAlu = ?"), {IdMat, IdAlu});
    });
}
