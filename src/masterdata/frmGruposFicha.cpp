#include "masterdata/frmGruposFicha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/PictureButton.h"

frmGruposFicha::frmGruposFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmGruposFicha"), QStringLiteral("tblGrupos"), 50, 7572, parent)
{
    cmbCurso = new QComboBox(fraDatos);
    cmbCurso->setObjectName(QStringLiteral("cmbCurso"));
    cmbCurso->setEditable(false);
    cmbCurso->setFixedWidth(Twips(4572));
    chkTit = new QCheckBox(QStringLiteral("TUTORÍA"), fraDatos);
    chkTit->setObjectName(QStringLiteral("chkTit"));
    // The course box and the flag share a row; txtDes spans it above.
    datos->removeWidget(txtDes);
    datos->addWidget(txtDes, 3, 0, 1, 2, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Curso"), fraDatos), 4, 0, Qt::AlignLeft);
    datos->addWidget(cmbCurso, 5, 0, Qt::AlignLeft);
    datos->addWidget(chkTit, 5, 1, Qt::AlignRight);
    enterMovesOn(cmbCurso);
    // The flag comes after the buttons, so Enter from the course reaches "&Aceptar".
    finish({8220, 3528}, false, {txtDes, cmbCurso, cmdAceptar, cmdCancelar, txtId, chkTit});
}

void frmGruposFicha::CargarListas()
{
    // Courses whose level is gone are not offered.
    m_cursos.load(QStringLiteral(
        "SELECT tblCursos.Id, IFNULL(tblCursos.Des, '') || ' ' || IFNULL(tblNiveles.Des, '') "
        "FROM tblCursos INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id ORDER BY tblCursos.Id"));
    m_cursos.fill(cmbCurso);
}

void frmGruposFicha::showRow(const ResultSet &row)
{
    m_cursos.select(cmbCurso, row.value(0, QStringLiteral("IdCurso")).toInt());
    chkTit->setChecked(row.value(0, QStringLiteral("Tit")).toInt() != 0);
}

QStringList frmGruposFicha::extraFields() const
{
    return {QStringLiteral("IdCurso"), QStringLiteral("Tit")};
}

QVariantList frmGruposFicha::extraValues() const
{
    // With no course to offer the group is stored with course 0.
    const QString curso = cmbCurso->currentText();
    return {curso.isEmpty() ? 0 : m_cursos.keyOf(curso), chkTit->isChecked() ? 1 : 0};
}
