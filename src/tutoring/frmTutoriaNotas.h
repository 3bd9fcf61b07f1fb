#pragma once
// The tutor's mark sheet: one tutor subject, a row per student of the
// tutored groups and a column per evaluation. Marks are typed, corrected and
// deleted in place; from here the tutor opens the subject list, a student's
// report card, the summary of an evaluation and its printed form.
//
// The grid shows the subject and the evaluation of its last "&Filtrar":
// saves, deletions, the report card and every refill keep to them, and a
// choice in a combo acts at the next "&Filtrar".
#include <QList>
#include <QStringList>

#include "tutoring/TutorMarkWindow.h"

class QComboBox;
class PictureButton;
class QStyledItemDelegate;

class frmTutoriaNotas : public TutorMarkWindow
{
    Q_OBJECT
public:
    explicit frmTutoriaNotas(QWidget *parent = nullptr);

    QComboBox *cmbMat;
    QComboBox *cmbAval;
    PictureButton *cmdFiltrar;
    PictureButton *cmdMaterias;
    PictureButton *cmdCuadro;
    PictureButton *cmdInforme;

    // The keys of the combos' chosen items (fCodigo on their texts; 0: none).
    int IdEval = 0;
    int IdMat = 0;
    int NumEval() const;

    // The grid's columns (design numbers).
    static constexpr int kColAlumno = 5;
    static constexpr int kFirstEval = 6;

protected:
    void activate() override;

    bool editable(int row, int column) const override;
    MarkKey markAt(int row, int column) const override;
    QString deleteQuestion(int row, int column) const override;
    void Rellenar() override;
    void layoutColumns() override;
    void doubleClicked(int row, int column) override;

private:
    void Filtrar();
    void Materias();
    void Cuadro();
    void Informe();

    bool m_opened = false;
    QStyledItemDelegate *m_picture = nullptr; // the delegate of the two picture columns
    // What the grid shows: the subject and evaluation of the last "&Filtrar"
    // and the key each evaluation column's header finds.
    int m_mat = 0;
    QString m_evalText;
    QList<int> m_evalKeys;
};
