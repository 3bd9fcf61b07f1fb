#pragma once
// "Estatísticas": how one group did, subject by subject, in one kind of
// mark (the final marks, one evaluation's marks or its recovery marks),
// counted in the five grade bands; one subject's list of marks printed with
// its distribution.
#include <QString>
#include <optional>

#include "data/Database.h"
#include "marks/GradeStats.h"
#include "ui/Form.h"

class Grid;
class PictureButton;
class QComboBox;

class frmEstatisticas : public Form
{
    Q_OBJECT
public:
    explicit frmEstatisticas(QWidget *parent = nullptr);

    QComboBox *cmbGrupo = nullptr;
    QComboBox *cmbNotas = nullptr;
    QComboBox *cmbAvaliacion = nullptr;
    PictureButton *cmdCalcular = nullptr;
    PictureButton *cmdInforme = nullptr;
    Grid *mshDatos = nullptr;

    // The grid's columns.
    enum Col { cNum = 0, cIdMat = 1, cMateria = 2, cIN = 3, cSF = 4, cBE = 5, cNT = 6, cSB = 7, cCount = 8 };

private:
    void CargarGrupos();
    void CargarEvaluaciones();
    void ColocaGrid();
    // The reaction to a kind chosen in cmbNotas.
    void ElegirNotas();
    // cmdCalcular: finds the group (and evaluation) and counts.
    void Calcular();
    void FormatearGrid(int rows);
    void LlenarGrid();
    // cmdInforme: the selected subject's marks, from the last computation.
    void Informe();
    void habilitarInforme();

    ResultSet m_grupos;
    ResultSet m_evaluaciones;
    ResultSet m_contas;
    int m_widths[cCount] = {}; // twips, computed once when the window opens

    // The group and evaluation found by the last look-ups (0 until found).
    int m_grupo = 0;
    QString m_grupoLabel;
    int m_eval = 0;
    QString m_evalDes;

    // What the grid shows: everything printing needs comes from here, never
    // from the combos, which may have changed since.
    struct Computation
    {
        StatsKind kind;
        int grupo;
        QString grupoLabel;
        int eval;
        QString evalDes;
    };
    std::optional<Computation> m_last;
};
