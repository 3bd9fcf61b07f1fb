/*
 * Loads one student's marks with a few queries and turns them into the texts of the grid rows.
 * load sets the student's group, then the per-type average groups keyed by evaluation and subject,
 * the group's weights, the task marks and the evaluation rows, in that order, because each
 * evaluation row's points are computed from the groups and weights read before it. types, details
 * and points read only this in-memory state, so load must run before them. The free functions work
 * on grid texts instead: final averages in exact hundredths, recoveries, chart values and the
 * year's evaluations.
 */
#include "students/StudentMarks.h"

#include <algorithm>
#include <cmath>
#include <QSet>

#include "data/Database.h"
#include "data/Numbers.h"

std::optional<double> CellNumber(const QString &text)
{
    return ParseDecimal(text);
}

bool BelowPass(const QString &text)
{
    const auto v = CellNumber(text);
    // Empty and non-numeric cells are never below the pass mark, and exactly 5 is not below it.
    return v && *v < 5.0;
}

float fPuntosTipo(float average, float maximum, float weight)
{
    if (maximum == 0.0f)
        return 0.0f;
    // For example, an average of 7.5 with a maximum of 10 and a weight of 40 gives (7.5 × 10 ÷ 10)
    // × 0.4 = 3 points.
    return float((double(average) * 10.0 / double(maximum)) * (double(weight) / 100.0));
}

QString RecoveryRow::recuperarText() const
{
    return recuperar ? QStringLiteral("SÍ") : QStringLiteral("NO");
}

QString RecoveryRow::recuperadoText() const
{
    return recuperado ? QStringLiteral("SÍ") : QStringLiteral("NO");
}

QString RecoveryRow::notaRecBox() const
{
    return notaRec.isEmpty() ? QStringLiteral("0") : notaRec;
}

namespace {
int toInt(const QVariant &v)
{
    return v.isNull() ? 0 : v.toInt();
}

QString weightKey(int tip, int eval, int mat)
{
    // For example, type 3, evaluation 2 and subject 7 give "3/2/7".
    return QStringLiteral("%1/%2/%3").arg(tip).arg(eval).arg(mat);
}
} // namespace

void StudentMarks::clear()
{
    m_idAlu = 0;
    m_group.reset();
    m_eval.clear();
    m_groups.clear();
    m_weights.clear();
    m_marks.clear();
}

void StudentMarks::load(int idAlu)
{
    // The previous student's data is dropped first, so an early return below leaves an empty state
    // with only the key set.
    clear();
    m_idAlu = idAlu;

    const QVariant g = SelectValue(QStringLiteral("SELECT Grupo FROM tblAlumnos WHERE Id = ?"), {idAlu});
    // A group is set only when Grupo has a non-blank value. A missing, NULL or blank Grupo leaves
    // no group, and then every weight reads 0.
    if (g.isValid() && !g.isNull() && !g.toString().trimmed().isEmpty())
        m_group = g.toInt();

    // Evaluation and subject pairs with a mark in a counting task, tasks of
    // every group. Subjects of one evaluation come in their names' order.
    const ResultSet ev = Select(QStringLiteral(
        "SELECT tblEvaluaciones.Des AS Eval, tblMaterias.Des AS Mat, tblTareas.IdEva, tblTareas.IdMat "
        "FROM ((tblNotas INNER JOIN tblTareas ON tblNotas.IdTarea = tblTareas.Id) "
        "INNER JOIN tblMaterias ON tblTareas.IdMat = tblMaterias.Id) "
        "INNER JOIN tblEvaluaciones ON tblTareas.IdEva = tblEvaluaciones.Id "
        "WHERE tblTareas.Nota <> 0 AND tblNotas.IdAlu = ? "
        "GROUP BY tblEvaluaciones.Des, tblMaterias.Des, tblTareas.IdEva, tblTareas.IdMat "
        "ORDER BY tblTareas.IdEva DESC, tblMaterias.Des COLLATE ES, tblTareas.IdMat"),
        {idAlu});
    // With no evaluation row there is nothing to show, so none of the other queries run.
    if (ev.isEmpty())
        return;

    // One group per task type of each evaluation and subject: the student's
    // average mark and the type's maximum.
    const ResultSet gr = Select(QStringLiteral(
        "SELECT tblTareas.IdEva, tblTareas.IdMat, tblTareas.IdTip, tblTareasTipos.Des, "
        "AVG(tblNotas.Nota) AS Media, tblTareasTipos.Max "
        "FROM (tblNotas INNER JOIN tblTareas ON tblNotas.IdTarea = tblTareas.Id) "
        "INNER JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id "
        "WHERE tblTareas.Nota <> 0 AND tblNotas.IdAlu = ? "
        "GROUP BY tblTareas.IdEva, tblTareas.IdMat, tblTareas.IdTip, tblTareasTipos.Des, tblTareasTipos.Max "
        "ORDER BY tblTareas.IdEva, tblTareas.IdMat, tblTareasTipos.Des COLLATE ES, tblTareas.IdTip"),
        {idAlu});
    for (const QVariantList &r : gr.rows) {
        TypeGroup t;
        t.idTip = toInt(r.at(2));
        t.des = r.at(3).toString();
        // hasMedia keeps an AVG over NULL marks apart from a real average of 0, and points skips a
        // type that has no average.
        t.hasMedia = !r.at(4).isNull();
        t.media = r.at(4).toDouble();
        t.max = r.at(5).toDouble();
        // The rows arrive ordered by evaluation, subject and description, so each pair's list is
        // built in description order.
        m_groups[pairKey(toInt(r.at(0)), toInt(r.at(1)))].append(t);
    }

    // The weights of the student's group: the first row in key order wins,
    // so a repeated weight row is never added twice.
    if (m_group) {
        const ResultSet w = Select(QStringLiteral("SELECT IdTareaTip, IdEval, IdMat, Valor FROM tblTareasTiposValor "
                                                  "WHERE IdGrupo = ? ORDER BY Id"),
                                   {*m_group});
        for (const QVariantList &r : w.rows) {
            const QString k = weightKey(toInt(r.at(0)), toInt(r.at(1)), toInt(r.at(2)));
            if (!m_weights.contains(k))
                m_weights.insert(k, r.at(3).isNull() ? 0.0f : float(r.at(3).toDouble()));
        }
    }

    // Stored evaluation marks; more than one row for a pair shows nothing.
    QHash<qint64, QPair<int, QVariant>> stored;
    const ResultSet ne = Select(QStringLiteral("SELECT IdEval, IdMat, Nota FROM tblNotasEval WHERE IdAlu = ?"), {idAlu});
    // Rows are counted per pair and the last value read is kept. Only a count of exactly 1 shows a
    // mark further down.
    for (const QVariantList &r : ne.rows) {
        auto &s = stored[pairKey(toInt(r.at(0)), toInt(r.at(1)))];
        s.first += 1;
        s.second = r.at(2);
    }

    // Task marks of counting tasks with an existing type, for the detail grid.
    const ResultSet mk = Select(QStringLiteral(
        "SELECT tblTareas.IdEva, tblTareas.IdMat, tblTareas.IdTip, tblTareas.Des, tblNotas.Id, tblNotas.Nota, "
        "tblNotas.Obs, tblTareas.Id "
        "FROM (tblNotas INNER JOIN tblTareas ON tblNotas.IdTarea = tblTareas.Id) "
        "INNER JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id "
        "WHERE tblTareas.Nota <> 0 AND tblNotas.IdAlu = ? ORDER BY tblTareas.Id, tblNotas.Id"),
        {idAlu});
    // The fields follow the Mark struct's order: evaluation, subject, type, task text,
    // observation, mark, whether the mark is non-NULL, task id, mark id.
    m_marks.reserve(mk.size());
    for (const QVariantList &r : mk.rows)
        m_marks.append({toInt(r.at(0)), toInt(r.at(1)), toInt(r.at(2)), r.at(3).toString(), r.at(6).toString(),
                        r.at(5).toDouble(), !r.at(5).isNull(), toInt(r.at(7)), toInt(r.at(4))});

    m_eval.reserve(ev.size());
    for (const QVariantList &r : ev.rows) {
        EvalRow row;
        row.eval = r.at(0).toString();
        row.mat = r.at(1).toString();
        row.idEva = toInt(r.at(2));
        row.idMat = toInt(r.at(3));
        // This needs m_groups and m_weights to be filled already, which is why the evaluation rows
        // are built last.
        row.points = points(row.idEva, row.idMat);
        row.ptos = FormatMark(row.points);
        const auto s = stored.value(pairKey(row.idEva, row.idMat));
        // A mark is shown only for a pair with exactly one stored row whose value is neither NULL
        // nor empty text. Otherwise nota stays empty and hasNota stays false.
        if (s.first == 1 && !s.second.isNull() && !s.second.toString().isEmpty()) {
            row.hasNota = true;
            row.notaValue = float(s.second.toDouble());
            row.nota = FormatMark(s.second.toDouble());
        }
        m_eval.append(row);
    }
}

float StudentMarks::weight(int idTip, int idEva, int idMat) const
{
    // Without a group every weight is 0, so every type adds 0 points.
    if (!m_group)
        return 0.0f;
    // A type with no weight row for this evaluation and subject also weighs 0.
    return m_weights.value(weightKey(idTip, idEva, idMat), 0.0f);
}

float StudentMarks::points(int idEva, int idMat) const
{
    float sum = 0.0f;
    // Each term is worked in double and the running sum is kept as a float. The full average is
    // used here, while types uses the shown text. For example, averages of 8 (maximum 10, weight
    // 60) and 5 (maximum 10, weight 40) give 4.8 + 2 = 6.8.
    for (const TypeGroup &t : m_groups.value(pairKey(idEva, idMat))) {
        if (!t.hasMedia || t.max == 0.0)
            continue; // nothing to bring to the 0-10 scale
        const double w = weight(t.idTip, idEva, idMat);
        const double term = ((t.media * 10.0) / t.max) * w / 100.0;
        sum = float(double(sum) + term);
    }
    return sum;
}

QList<TypeRow> StudentMarks::types(int idEva, int idMat) const
{
    // The groups are held in the order of the types' descriptions.
    const QList<TypeGroup> groups = m_groups.value(pairKey(idEva, idMat));
    QList<TypeRow> rows;
    rows.reserve(groups.size());
    for (const TypeGroup &t : groups) {
        TypeRow r;
        r.des = t.des;
        r.idTip = t.idTip;
        // A type without an average gets an empty text, which reads back as 0 just below.
        r.media = t.hasMedia ? FormatMark(t.media) : QString();
        const float w = weight(t.idTip, idEva, idMat);
        r.valor = FormatShort(w);
        // The type's points come from the average as shown.
        const float shown = float(CellNumber(r.media).value_or(0.0));
        r.ptos = FormatMark(fPuntosTipo(shown, float(t.max), w));
        rows.append(r);
    }
    return rows;
}

QList<DetailRow> StudentMarks::details(int idEva, int idMat, int idTip) const
{
    QList<DetailRow> rows;
    // This is a linear pass over all of the student's marks, which stay in task key order and then
    // mark key order, as queried.
    for (const Mark &m : m_marks) {
        if (m.idEva != idEva || m.idMat != idMat || m.idTip != idTip)
            continue;
        // A NULL mark gets an empty text, while notaValue holds 0.
        rows.append({m.tarea, m.hasNota ? FormatMark(m.nota) : QString(), m.obs, m.idTarea, m.idNota, m.nota});
    }
    return rows;
}

QList<QPair<QString, int>> StudentMarks::evaluationList() const
{
    QList<QPair<QString, int>> out;
    // m_eval is ordered by evaluation key, highest first, so comparing each row with the previous
    // one lists each evaluation once.
    for (int i = 0; i < m_eval.size(); ++i)
        if (i == 0 || m_eval.at(i).idEva != m_eval.at(i - 1).idEva)
            out.append({m_eval.at(i).eval, m_eval.at(i).idEva});
    return out;
}

QList<QPair<QString, int>> StudentMarks::subjectList() const
{
    QList<QPair<QString, int>> out;
    QSet<int> seen;
    // A subject repeats under each evaluation, so a set keeps only its first appearance and the
    // order of those appearances.
    for (const EvalRow &r : m_eval)
        if (!seen.contains(r.idMat)) {
            seen.insert(r.idMat);
            out.append({r.mat, r.idMat});
        }
    return out;
}

QList<EvalCells> EvalCellsOf(const QList<EvalRow> &rows)
{
    QList<EvalCells> out;
    out.reserve(rows.size());
    for (const EvalRow &r : rows)
        out.append({QString::number(r.idEva), QString::number(r.idMat), r.ptos, r.nota});
    return out;
}

namespace {
// A cell's number in hundredths. The cells show two decimals, so summing
// hundredths keeps the sum exact and a halfway average is seen as halfway:
// 6,13 and 6,24 average 6,185, which goes to 6,18 (in binary it would be
// 6,18500000000000005 and go up).
qint64 Hundredths(const QString &text)
{
    // llround of the value × 100 snaps a two-decimal number to whole hundredths. An empty or
    // non-numeric cell gives 0.
    return qint64(std::llround(CellNumber(text).value_or(0.0) * 100.0));
}

// sum ÷ n hundredths, rounded to a whole hundredth with a half going to the
// even digit, as the number it stands for.
double AverageOfHundredths(qint64 sum, int n)
{
    const bool negative = sum < 0;
    const qint64 a = negative ? -sum : sum;
    // The magnitude is rounded so that negatives round the same way. For example, 1239 hundredths
    // over 2 rows gives q = 619 with a remainder of exactly half; 619 is odd, so it goes up to
    // 620, which is 6,20.
    qint64 q = a / n;
    const qint64 twice = 2 * (a % n);
    if (twice > n || (twice == n && (q % 2) != 0))
        ++q;
    return double(negative ? -q : q) / 100.0;
}
} // namespace

void CalculaMediasFinales(QList<FinalRow> &finals, const QList<EvalCells> &evalGrid)
{
    for (FinalRow &f : finals) {
        const QString key = QString::number(f.idMat);
        int n = 0;
        qint64 p = 0, nn = 0;
        // Rows are matched by comparing the subject key, as text, with the grid's column 6.
        for (const EvalCells &c : evalGrid) {
            if (c.idMat != key)
                continue;
            ++n; // an empty cell counts as a 0
            if (!c.ptos.isEmpty())
                p += Hundredths(c.ptos);
            if (!c.nota.isEmpty())
                nn += Hundredths(c.nota);
        }
        // A subject with no evaluations grid row gets empty texts, not 0.
        if (n == 0) {
            f.ptos.clear();
            f.nota.clear();
            continue;
        }
        // For example, points of 6,00 and 7,50 over 2 rows give 1350 hundredths ÷ 2 = 675, so 6.75
        // goes to FormatShort.
        f.ptos = FormatShort(float(AverageOfHundredths(p, n)));
        f.nota = FormatShort(float(AverageOfHundredths(nn, n)));
    }
}

QList<FinalRow> LoadFinals(int idAlu, const QList<EvalCells> &evalGrid)
{
    QList<FinalRow> rows;
    // Only subjects with at least one tblNotasEval row for the student get a final row, listed in
    // subject key order.
    const ResultSet subj = Select(QStringLiteral(
        "SELECT tblNotasEval.IdMat, tblMaterias.Des FROM tblNotasEval INNER JOIN tblMaterias "
        "ON tblNotasEval.IdMat = tblMaterias.Id WHERE tblNotasEval.IdAlu = ? "
        "GROUP BY tblNotasEval.IdMat, tblMaterias.Des ORDER BY tblNotasEval.IdMat"),
        {idAlu});
    if (subj.isEmpty())
        return rows;
    for (const QVariantList &r : subj.rows) {
        FinalRow f;
        f.idMat = toInt(r.at(0));
        f.mat = r.at(1).toString();
        rows.append(f);
    }
    CalculaMediasFinales(rows, evalGrid);
    const ResultSet fin = Select(QStringLiteral("SELECT IdMat, NotaO, NotaE FROM tblNotasFinal WHERE IdAlu = ?"), {idAlu});
    // Each stored final row is matched to its subject with a nested loop. A final for a subject
    // without an evaluation mark row is ignored. When a subject has several final rows, the last
    // one read wins.
    for (const QVariantList &r : fin.rows)
        for (FinalRow &f : rows)
            if (f.idMat == toInt(r.at(0))) {
                f.nfo = FormatShort(r.at(1));
                f.nfe = FormatShort(r.at(2));
            }
    return rows;
}

QList<RecoveryRow> LoadRecoveries(int idAlu)
{
    const ResultSet rs = Select(QStringLiteral(
        "SELECT tblEvaluaciones.Des AS Eval, tblMaterias.Des AS Mat, tblNotasEval.Nota, tblNotasEval.Recuperar, "
        "tblNotasEval.NotaRec, tblNotasEval.Recuperado, tblNotasEval.ObsRec, tblNotasEval.Id "
        "FROM (tblNotasEval INNER JOIN tblEvaluaciones ON tblNotasEval.IdEval = tblEvaluaciones.Id) "
        "INNER JOIN tblMaterias ON tblNotasEval.IdMat = tblMaterias.Id "
        "WHERE tblNotasEval.IdAlu = ? ORDER BY tblNotasEval.IdEval DESC, tblNotasEval.Id"),
        {idAlu});
    QList<RecoveryRow> rows;
    rows.reserve(rs.size());
    for (const QVariantList &r : rs.rows) {
        RecoveryRow x;
        x.eval = r.at(0).toString();
        x.mat = r.at(1).toString();
        x.nota = FormatMark(r.at(2).isNull() ? 0.0 : r.at(2).toDouble());
        // Any nonzero value sets the flag, and NULL counts as not set.
        x.recuperar = toInt(r.at(3)) != 0;
        x.notaRec = FormatShort(r.at(4));
        x.recuperado = toInt(r.at(5)) != 0;
        x.obsRec = r.at(6).toString();
        x.id = toInt(r.at(7));
        rows.append(x);
    }
    return rows;
}

double ChartValue(const QList<EvalCells> &evalGrid, int idEva, int idMat)
{
    double v = 0.0;
    const QString e = QString::number(idEva), m = QString::number(idMat);
    // A matching row whose points text is not a number gives 0.
    for (const EvalCells &c : evalGrid)
        if (c.idEva == e && c.idMat == m)
            v = CellNumber(c.ptos).value_or(0.0);
    return v;
}

QList<QPair<QString, int>> YearEvaluations()
{
    QList<QPair<QString, int>> out;
    // Every evaluation of the year is listed, whether or not the student has marks in it.
    const ResultSet rs = Select(QStringLiteral("SELECT Id, Des FROM tblEvaluaciones ORDER BY Id"));
    for (const QVariantList &r : rs.rows)
        out.append({r.at(1).toString(), toInt(r.at(0))});
    return out;
}
