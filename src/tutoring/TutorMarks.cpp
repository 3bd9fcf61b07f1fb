/*
 * The widget-free logic of tutoring marks: reading a typed mark as a float, mapping marks to
 * bands, saving and deleting rows of tblTutoriaNotas, and building the evaluation summary.
 * LeerCuadro reads the joined marks once, groups student labels and subject codes ignoring letter
 * case through Groups, sorts both groups, then places each mark in its cell, keeping the lowest
 * (student, subject) owner. TotalsOf works on the cells' texts, not on stored values.
 */
#include "tutoring/TutorMarks.h"

#include <QHash>
#include <algorithm>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"

std::optional<float> ReadTutorMark(const QString &text)
{
    // A text ParseDecimal rejects gives none before ToSingle is reached.
    const std::optional<double> v = ParseDecimal(text);
    return v ? ToSingle(*v) : std::nullopt;
}

std::optional<Band> SheetBand(float mark)
{
    // Widened to double, so the edges are compared in double: 4.99f (4.98999977...) is IN, while a
    // float between 4.99 and 5, such as 4.995f, is in no band; so are negatives and values above
    // 10.
    const double m = mark;
    if (m >= 0 && m <= 4.99)
        return Band::IN;
    if (m >= 5 && m <= 5.99)
        return Band::SF;
    if (m >= 6 && m <= 6.99)
        return Band::BE;
    if (m >= 7 && m <= 8.99)
        return Band::NT;
    if (m >= 9 && m <= 10)
        return Band::SB;
    return std::nullopt;
}

std::optional<Band> SummaryBand(const QString &cellText)
{
    // Compared in single precision, as the cell's text is read.
    const std::optional<double> v = ParseDecimal(cellText);
    // Empty or non-numeric text becomes 0, which is below 0.01 and so gets no band here, unlike 0
    // on the sheet.
    const float m = v ? float(*v) : 0.0f;
    if (m >= 0.01f && m <= 4.99f)
        return Band::IN;
    if (m >= 5.0f && m <= 5.99f)
        return Band::SF;
    if (m >= 6.0f && m <= 6.99f)
        return Band::BE;
    if (m >= 7.0f && m <= 8.99f)
        return Band::NT;
    if (m >= 9.0f && m <= 10.0f)
        return Band::SB;
    return std::nullopt;
}

void GuardarNotaTutoria(const MarkKey &k, float nota)
{
    // The float's exact value, so that it reads back as the same float.
    const double stored = nota;
    // The update and any insert run in one transaction, committed only after both.
    Transaction tx;
    const int changed = Execute(QStringLiteral("UPDATE tblTutoriaNotas SET Nota = ? WHERE IdAlu = ? AND IdEval = ? AND IdMat = ?"),
                                {stored, k.alu, k.eval, k.mat});
    // Zero rows changed means the triple has no row yet; when it has several, all of them got the
    // new mark.
    if (changed == 0) {
        const int id = fNuevoCodigo(QStringLiteral("tblTutoriaNotas"), QStringLiteral("Id"));
        Execute(QStringLiteral("INSERT INTO tblTutoriaNotas (Id, IdAlu, IdEval, IdMat, Nota) VALUES (?, ?, ?, ?, ?)"),
                {id, k.alu, k.eval, k.mat, stored});
    }
    tx.commit();
}

void BorrarNotaTutoria(const MarkKey &k)
{
    // A triple with no row deletes nothing and is no error.
    Execute(QStringLiteral("DELETE FROM tblTutoriaNotas WHERE IdAlu = ? AND IdEval = ? AND IdMat = ?"),
            {k.alu, k.eval, k.mat});
}

void BorrarMateriaTutoria(int idMat)
{
    // The marks go first, then the subject, both in one transaction.
    Transaction tx;
    Execute(QStringLiteral("DELETE FROM tblTutoriaNotas WHERE IdMat = ?"), {idMat});
    Execute(QStringLiteral("DELETE FROM tblTutoriaMaterias WHERE Id = ?"), {idMat});
    tx.commit();
}

namespace {
// Texts grouped ignoring letter case, each group headed by the text of its
// lowest key and placed in Spanish order.
struct Groups
{
    struct Group
    {
        QString header;
        int key = 0;
    };
    QHash<QString, int> index; // folded text -> group
    QList<Group> groups;

    // Returns the index of the text's group. Example: "garcía, ana" with key 7, then "García, Ana"
    // with key 3, make one group headed "García, Ana" with key 3.
    int add(const QString &text, int key)
    {
        const QString folded = text.toCaseFolded();
        auto it = index.constFind(folded);
        if (it == index.constEnd()) {
            index.insert(folded, int(groups.size()));
            groups.append({text, key});
            return int(groups.size()) - 1;
        }
        Group &g = groups[*it];
        if (key < g.key)
            g = {text, key};
        return *it;
    }
    // The new position of every group once sorted.
    QList<int> sort() const
    {
        QList<int> order(groups.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        // Stable, and when CompareSpanish finds two headers equal, the lower key comes first.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            const int c = CompareSpanish(groups[a].header, groups[b].header);
            return c != 0 ? c < 0 : groups[a].key < groups[b].key;
        });
        // Inverts the permutation: order[i] is the group at sorted place i, position[g] is the
        // place of group g. Example: order {2,0,1} gives position {1,2,0}.
        QList<int> position(groups.size());
        for (int i = 0; i < order.size(); ++i)
            position[order[i]] = i;
        return position;
    }
    QStringList headers(const QList<int> &position) const
    {
        QStringList h(groups.size());
        for (int i = 0; i < groups.size(); ++i)
            h[position[i]] = groups[i].header;
        return h;
    }
};
} // namespace

SummaryTable LeerCuadro(int idEval)
{
    // The columns read below are: 0 student key, 1 label, 2 subject key, 3 code, 4 mark.
    const ResultSet rs = Select(QLatin1String(kSummaryMarksSql), {idEval});
    Groups rows, cols;
    struct Mark
    {
        int row, col, alu, mat;
        QVariant nota;
    };
    QList<Mark> marks;
    marks.reserve(rs.size());
    for (const QVariantList &r : rs.rows) {
        const int alu = r.at(0).toInt();
        const int mat = r.at(2).toInt();
        // The indices stored here are group indices in insertion order; they are mapped to sorted
        // places after both sorts.
        marks.append({rows.add(r.at(1).toString(), alu), cols.add(r.at(3).toString(), mat), alu, mat, r.at(4)});
    }
    const QList<int> rowPos = rows.sort();
    const QList<int> colPos = cols.sort();

    SummaryTable t;
    t.labels = rows.headers(rowPos);
    t.codes = cols.headers(colPos);
    // Every cell starts as an invalid QVariant, which is what the summary shows for "no mark".
    t.marks = QList<QList<QVariant>>(t.labels.size(), QList<QVariant>(t.codes.size()));
    // The owner (student key, subject key) of each cell's mark so far.
    QList<QList<std::pair<int, int>>> owner(t.labels.size(), QList<std::pair<int, int>>(t.codes.size(), {0, 0}));
    for (const Mark &m : marks) {
        const int r = rowPos[m.row];
        const int c = colPos[m.col];
        const std::pair<int, int> who{m.alu, m.mat};
        // The first mark of a cell always takes it; a later one replaces it only when its
        // (student, subject) pair is lower, student compared first.
        if (!t.marks[r][c].isValid() || who < owner[r][c]) {
            // A null mark is stored as an empty string, so the cell still counts as taken and
            // stays apart from a cell with no row.
            t.marks[r][c] = m.nota.isNull() ? QVariant(QString()) : m.nota;
            owner[r][c] = who;
        }
    }
    return t;
}

// Example: {"4", "", "7"} skips the empty text and gives pending 1 and average 11 / 2 = 5.5.
MarkTotals TotalsOf(const QStringList &cellTexts)
{
    MarkTotals t;
    float sum = 0.0f;
    int count = 0;
    for (const QString &text : cellTexts) {
        const std::optional<double> v = ParseDecimal(text);
        if (!v)
            continue;
        const float m = float(*v);
        // Any value below 5 counts as pending, negatives included.
        if (m < 5.0f)
            ++t.pending;
        sum += m;
        ++count;
    }
    if (count > 0)
        t.average = sum / float(count);
    return t;
}
