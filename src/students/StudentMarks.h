#pragma once
// The marks of one student as the student record shows them: evaluation
// points, task types, task marks, final averages, recoveries and the chart
// values. No widgets here: every grid of the marks tabs is filled from these
// rows, and each row already holds the texts its cells show.
//
// Loading a student runs a handful of queries (never one per grid cell):
// the evaluation list, the per-type averages, the weights of the student's
// group, the stored evaluation marks and the task marks.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A text read back from a cell: blanks trimmed, decimal comma. Empty or not
// a number gives nullopt.
std::optional<double> CellNumber(const QString &text);
// Whether a cell's text is a number below the pass mark (shown in red).
bool BelowPass(const QString &text);

// One task type's points from the average as shown, the type's maximum and
// the weight: (a × 10 ÷ x) × (w ÷ 100), worked in double and kept in single
// precision. A maximum of 0 can't be brought to the 0-10 scale: 0 points.
float fPuntosTipo(float average, float maximum, float weight);

// One row of the evaluations grid.
struct EvalRow
{
    QString eval;     // column 1: evaluation
    QString mat;      // column 2: subject
    int idEva = 0;    // column 5
    int idMat = 0;    // column 6
    float points = 0; // the unrounded single-precision points
    QString ptos;     // column 3: points, "##0.00"
    QString nota;     // column 4: stored evaluation mark, "##0.00" or ""
    bool hasNota = false;
    float notaValue = 0;
};

// One row of the task types grid.
struct TypeRow
{
    QString des;   // column 1
    QString media; // column 2: "##0.00"
    QString valor; // column 3: the weight as a plain number
    QString ptos;  // column 4: "##0.00"
    int idTip = 0; // column 5
};

// One row of the task detail grid.
struct DetailRow
{
    QString tarea;   // column 1
    QString nota;    // column 2: "##0.00"
    QString obs;     // column 3
    int idTarea = 0; // column 4
    int idNota = 0;  // column 5
    double notaValue = 0; // the stored mark in full, for the mark dialog
};

// One row of the final marks grid.
struct FinalRow
{
    QString mat;   // column 1
    QString ptos;  // column 2: average points, empty when the subject has no evaluation row
    QString nota;  // column 3: average evaluation mark, same
    QString nfo;   // column 4: ordinary final mark as stored, "" when none
    QString nfe;   // column 5: extraordinary final mark, "" when none
    int idMat = 0; // column 6
};

// One row of the recoveries grid.
struct RecoveryRow
{
    QString eval;       // column 1
    QString mat;        // column 2
    QString nota;       // column 3: "##0.00", "0,00" when empty
    bool recuperar = false;
    QString notaRec;    // column 5: as stored ("6,5"), "" when empty
    bool recuperado = false;
    QString obsRec;     // column 7
    int id = 0;         // column 8: tblNotasEval.Id

    QString recuperarText() const;  // column 4: "SÍ" / "NO"
    QString recuperadoText() const; // column 6
    QString notaRecBox() const;     // what the mark box shows: "0" when empty
};

// The three texts of an evaluations grid row that later grids read back.
struct EvalCells
{
    QString idEva; // column 5
    QString idMat; // column 6
    QString ptos;  // column 3
    QString nota;  // column 4
};

class StudentMarks
{
public:
    // Loads the student's marks: evaluation rows with points and stored
    // marks, and what the task types and task detail grids need. The weights
    // are those of the student's stored group (none when it has no group).
    // Throws DbError.
    void load(int idAlu);
    void clear();

    int idAlu() const { return m_idAlu; }
    std::optional<int> group() const { return m_group; }
    const QList<EvalRow> &evalRows() const { return m_eval; }

    // The task types of an evaluation and subject, by description.
    QList<TypeRow> types(int idEva, int idMat) const;
    // The marks of one task type in an evaluation and subject.
    QList<DetailRow> details(int idEva, int idMat, int idTip) const;
    // The points of an evaluation and subject (0 when it has no type).
    float points(int idEva, int idMat) const;

    // The chart tab's lists: each evaluation once (highest key first) and
    // each subject once (in the order they first come), as (text, key).
    QList<QPair<QString, int>> evaluationList() const;
    QList<QPair<QString, int>> subjectList() const;

    // Per task type group of one evaluation and subject.
    struct TypeGroup
    {
        int idTip = 0;
        QString des;
        double media = 0;
        bool hasMedia = false;
        double max = 0;
    };

private:
    struct Mark
    {
        int idEva, idMat, idTip;
        QString tarea, obs;
        double nota;
        bool hasNota;
        int idTarea, idNota;
    };
    static qint64 pairKey(int e, int m) { return (qint64(e) << 32) | quint32(m); }
    float weight(int idTip, int idEva, int idMat) const;

    int m_idAlu = 0;
    std::optional<int> m_group;
    QList<EvalRow> m_eval;
    QHash<qint64, QList<TypeGroup>> m_groups; // by (evaluation, subject), in description order
    QHash<QString, float> m_weights;          // "tip/eval/mat" -> first weight row's Valor
    QList<Mark> m_marks;
};

// The final marks grid: subjects with a stored evaluation mark row, their
// averages from the evaluations grid's texts, and the stored final marks.
// Throws DbError.
QList<FinalRow> LoadFinals(int idAlu, const QList<EvalCells> &evalGrid);
// Fills columns 2 and 3 of the final rows from the evaluations grid's texts:
// sums of the shown numbers over every row of the subject divided by that
// row count, rounded half to even to two decimals. No row: left empty.
void CalculaMediasFinales(QList<FinalRow> &finals, const QList<EvalCells> &evalGrid);

// The recoveries list of the student, highest evaluation key first.
QList<RecoveryRow> LoadRecoveries(int idAlu);

// The chart's value for an evaluation and subject: the "Ptos." text of the
// last matching evaluations grid row, 0 when none.
double ChartValue(const QList<EvalCells> &evalGrid, int idEva, int idMat);
// The evaluations of the year in key order (label, key). Throws DbError.
QList<QPair<QString, int>> YearEvaluations();

// Texts of the evaluation rows as a grid would hold them.
QList<EvalCells> EvalCellsOf(const QList<EvalRow> &rows);
