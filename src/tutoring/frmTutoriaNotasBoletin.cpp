/*
 * Shows one student's marks as a grid of subjects by evaluations, and prints them. On its first
 * activation the evaluation names handed over by the mark sheet are turned into keys, one per
 * column. Rellenar then reads the student's subjects and marks and puts each mark in the cell of
 * its subject and evaluation. The editing itself comes from TutorMarkWindow, which this class
 * steers through editable, markAt and deleteQuestion. Column 0 holds the hidden subject key,
 * column 1 the row number and column 2 the subject name.
 */
#include "tutoring/frmTutoriaNotasBoletin.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "reports/frmInformeListado.h"
#include "ui/CellEditor.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
constexpr int kColMateria = 2;
constexpr int kFirstEval = 3;
} // namespace

frmTutoriaNotasBoletin::frmTutoriaNotasBoletin(QWidget *parent)
    : TutorMarkWindow(QStringLiteral("frmTutoriaNotasBoletin"), parent)
{
    setWindowTitle(QStringLiteral("BOLETÍN"));
    cmdInforme = new PictureButton(QStringLiteral("cmdInforme"), QStringLiteral("&Informe"), QStringLiteral("imprimir"), this);
    auto *left = new QVBoxLayout;
    left->addWidget(cmdInforme);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(lblTitulo);
    right->addWidget(mshDatos, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(200));
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(Twips(12000), Twips(6000));
    connect(cmdInforme, &QAbstractButton::clicked, this, &frmTutoriaNotasBoletin::Informe);
}

void frmTutoriaNotasBoletin::activate()
{
    // Only the first show: the report it opens changes nothing.
    if (m_opened)
        return;
    m_opened = true;
    // The title is set before any data is read, so it shows even if the lookups that follow fail.
    lblTitulo->setText(QStringLiteral("NOTAS DE ") + Alumno.toUpper());
    m_evalKeys.clear();
    // Each evaluation name is looked up by its description; a name with no row gives key 0, and
    // the column for that key stays blank in Rellenar.
    RunDb(this, [this] {
        for (int i = 0; i < TotEval; ++i)
            m_evalKeys << fCodigo(QStringLiteral("tblEvaluaciones"), QStringLiteral("Des"), QStringLiteral("Id"),
                                  Evaluaciones.value(i));
    });
    Rellenar();
}

void frmTutoriaNotasBoletin::Rellenar()
{
    Grid *g = mshDatos;
    // Any cell edit in progress is dropped before the columns it belongs to are wiped.
    editor()->cancel();
    // Clearing first means a failed read, or a student with no subjects, leaves an empty grid
    // rather than the previous contents.
    g->setColumns(0);
    ResultSet subjects, marks;
    if (!RunDb(this, [&] {
            subjects = Select(QLatin1String(kCardSubjectsSql), {IdAlu});
            marks = Select(QLatin1String(kStudentMarksSql), {IdAlu});
        }) || subjects.isEmpty())
        return;
    lblTitulo->setText(QStringLiteral(" ") + Alumno.toUpper());

    // If two rows have the same subject and evaluation, the row read last wins, because insert
    // replaces the earlier value.
    QHash<QPair<int, int>, QVariant> byCell; // (subject, evaluation) -> mark
    for (const QVariantList &m : marks.rows)
        byCell.insert({m.at(0).toInt(), m.at(1).toInt()}, m.at(2));

    const int evals = int(m_evalKeys.size());
    g->setUpdatesEnabled(false);
    // The grid has three leading columns (key, number, subject) and then one column per
    // evaluation. With 3 evaluations there are 6 columns, and evaluation i sits in column 3 + i.
    g->setColumns(evals + 3);
    g->setFixedColumns(2);
    QStringList headers{QString(), QString(), QStringLiteral("Materia")};
    for (int i = 0; i < evals; ++i)
        headers << Evaluaciones.value(i);
    g->setHeaders(headers);
    for (int c = kColMateria; c < g->columnCount(); ++c)
        if (QTableWidgetItem *h = g->horizontalHeaderItem(c))
            h->setTextAlignment(c == kColMateria ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    g->setDataRows(subjects.size());
    g->numberRows(1);
    g->applyZebra(kColMateria);
    for (int r = 0; r < subjects.size(); ++r) {
        const int mat = subjects.value(r, 0).toInt();
        g->setText(r, 0, QString::number(mat));
        g->setText(r, kColMateria, subjects.value(r, 1).toString());
        for (int i = 0; i < evals; ++i) {
            const int c = kFirstEval + i;
            g->setCellAlignment(r, c, Qt::AlignCenter);
            const auto it = byCell.constFind({mat, m_evalKeys[i]});
            // A cell stays empty when the student has no mark there, or when its evaluation found
            // no key.
            if (it == byCell.constEnd() || m_evalKeys[i] == 0)
                continue;
            showMark(r, c, *it);
        }
    }
    layoutColumns();
    g->setCurrentCellQuietly(0, kColMateria);
    g->setUpdatesEnabled(true);
}

void frmTutoriaNotasBoletin::layoutColumns()
{
    Grid *g = mshDatos;
    // Before the first fill the grid has fewer columns than this, and there is nothing to size.
    if (g->columnCount() < kFirstEval)
        return;
    // Width 0 hides the subject key. The subject column takes half the grid's width, and each
    // evaluation column takes 6% of the window's width.
    g->setColumnWidthTwips(0, 0);
    g->setColumnWidthTwips(1, 500);
    g->setColumnWidth(kColMateria, int(g->width() * 0.5));
    for (int c = kFirstEval; c < g->columnCount(); ++c)
        g->setColumnWidth(c, int(width() * 0.06));
}

bool frmTutoriaNotasBoletin::editable(int row, int column) const
{
    // Only evaluation columns can be edited, and only those that have both a key and a grid
    // column.
    return row >= 0 && row < mshDatos->rowCount() && column >= kFirstEval &&
           column < kFirstEval + int(m_evalKeys.size()) && column < mshDatos->columnCount();
}

MarkKey frmTutoriaNotasBoletin::markAt(int row, int column) const
{
    // A mark is identified by the student, the key of the column's evaluation and the subject key
    // read from hidden column 0. A column outside the key list gives evaluation 0.
    return {IdAlu, m_evalKeys.value(column - kFirstEval), mshDatos->text(row, 0).toInt()};
}

QString frmTutoriaNotasBoletin::deleteQuestion(int row, int) const
{
    // The question names the subject of the row; the column does not matter.
    return QStringLiteral("Eliminar a nota de ") + mshDatos->text(row, kColMateria) + QStringLiteral("?");
}

void frmTutoriaNotasBoletin::Informe()
{
    frmInformeListado w(this);
    w.Empresa = ReportWindow::MainCaption();
    w.Tipo = QStringLiteral("TutoriaBoletin");
    w.Titulo = lblTitulo->text() + QStringLiteral(". CADRO DE NOTAS");
    // The printed card keeps to this student's rows whose group has Tit set to true.
    w.Filtro = QStringLiteral("{tblTutoriaNotas.IdAlu} = ") + QString::number(IdAlu) +
               QStringLiteral(" AND {tblGrupos.Tit} = True");
    OpenModal(this, &w);
}
