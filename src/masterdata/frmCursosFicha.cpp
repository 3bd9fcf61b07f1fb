#include "masterdata/frmCursosFicha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/PictureButton.h"

frmCursosFicha::frmCursosFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmCursosFicha"), QStringLiteral("tblCursos"), 50, 7572, parent)
{
    cmbNivel = new QComboBox(fraDatos);
    cmbNivel->setObjectName(QStringLiteral("cmbNivel"));
    cmbNivel->setEditable(false);
    cmbNivel->setFixedWidth(Twips(4572));
    datos->addWidget(new QLabel(QStringLiteral("Nivel"), fraDatos), 4, 0, Qt::AlignLeft);
    datos->addWidget(cmbNivel, 5, 0, Qt::AlignLeft);
    enterMovesOn(cmbNivel);
    finish({8220, 3528}, true, {txtDes, cmbNivel, cmdAceptar, cmdCancelar, txtId});
}

void frmCursosFicha::CargarListas()
{
    m_niveles.load(QStringLiteral("SELECT Id, IFNULL(Des, '') FROM tblNiveles ORDER BY Id"));
    m_niveles.fill(cmbNivel);
}

void frmCursosFicha::showRow(const ResultSet &row)
{
    m_niveles.select(cmbNivel, row.value(0, QStringLiteral("IdNivel")).toInt());
}

QStringList frmCursosFicha::extraFields() const
{
    return {QStringLiteral("IdNivel")};
}

QVariantList frmCursosFicha::extraValues() const
{
    // With no level to offer the course is stored with level 0.
    const QString nivel = cmbNivel->currentText();
    return {nivel.isEmpty() ? 0 : m_niveles.keyOf(nivel)};
}
