/*
 * Statistics window. The user picks a group, a kind of mark and, for the evaluation kinds, an
 * evaluation. Calcular turns the combo texts into keys through the result sets loaded at opening,
 * asks CountBands for one row per subject with the five band counts, and fills the grid. The last
 * successful computation is kept in m_last, and printing takes its group, evaluation and kind from
 * there and its counts from the selected grid row. Choosing a kind only refills cmbAvaliacion, and
 * habilitarInforme runs after each fill so that the print button follows what the grid shows.
 */
#include "marks/frmEstatisticas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "reports/frmInformeListado.h"
#include "ui/Bands.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// The kinds are recognised by comparing combo texts with these strings, so combo items and
// constants must match exactly.
const QString kFinais = QStringLiteral("Finais");
const QString kAvaliacion = QStringLiteral("Avaliación");
const QString kRecuperacion = QStringLiteral("Recuperación");
const QString kOrdinaria = QStringLiteral("Ordinaria");
const QString kExtraordinaria = QStringLiteral("Extraordinaria");

// The counts' columns of a CountBands row: IdMat, Des, then the five bands.
constexpr int kFirstCount = 2;
} // namespace

frmEstatisticas::frmEstatisticas(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEstatisticas"));
    setWindowTitle(QStringLiteral("Estatísticas"));
    // The size is fixed because ColocaGrid computes the column widths from the grid's width only
    // once.
    setFixedSize(Twips(9600), Twips(6600));

    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);
        c->setFixedHeight(Twips(372));
        return c;
    };
    cmbGrupo = combo("cmbGrupo");
    cmbNotas = combo("cmbNotas");
    cmbAvaliacion = combo("cmbAvaliacion");
    cmbNotas->addItems({kFinais, kAvaliacion, kRecuperacion});
    auto label = [this](const char *name, const QString &text, QComboBox *buddy) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };

    cmdCalcular = new PictureButton(QStringLiteral("cmdCalcular"), QString(), QStringLiteral("graficos"), this);
    cmdInforme = new PictureButton(QStringLiteral("cmdInforme"), QString(), QStringLiteral("imprimir"), this);
    for (PictureButton *b : {cmdCalcular, cmdInforme})
        b->setFixedSize(Twips(900), Twips(900));

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));

    auto *top = new QGridLayout;
    top->setHorizontalSpacing(Twips(120));
    top->setVerticalSpacing(0);
    top->addWidget(label("lblGrupo", QStringLiteral("Grupo"), cmbGrupo), 0, 0);
    top->addWidget(label("lblNotas", QStringLiteral("Notas"), cmbNotas), 0, 1);
    top->addWidget(label("lblAvaliacion", QStringLiteral("Avaliación"), cmbAvaliacion), 0, 2);
    top->addWidget(cmbGrupo, 1, 0);
    top->addWidget(cmbNotas, 1, 1);
    top->addWidget(cmbAvaliacion, 1, 2);
    // Both buttons span the label row and the combo row and sit at the bottom, level with the
    // combos.
    top->addWidget(cmdCalcular, 0, 3, 2, 1, Qt::AlignBottom);
    top->addWidget(cmdInforme, 0, 4, 2, 1, Qt::AlignBottom);
    top->setColumnStretch(0, 4);
    top->setColumnStretch(1, 2);
    top->setColumnStretch(2, 2);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    v->setSpacing(Twips(120));
    v->addLayout(top);
    v->addWidget(mshDatos, 1);
    // The window keeps its size: the grid's width is known now, and the
    // column widths are computed from it once.
    v->activate();

    setTabOrder(cmbGrupo, cmbNotas);
    setTabOrder(cmbNotas, cmbAvaliacion);
    setTabOrder(cmbAvaliacion, cmdCalcular);
    setTabOrder(cmdCalcular, cmdInforme);
    setTabOrder(cmdInforme, mshDatos);

    connect(cmbNotas, &QComboBox::activated, this, [this] { ElegirNotas(); });
    connect(cmdCalcular, &QAbstractButton::clicked, this, [this] { Calcular(); });
    connect(cmdInforme, &QAbstractButton::clicked, this, [this] { Informe(); });

    // Opening: the grid shows its headers and no row until the first
    // computation; "Finais" is chosen, with its reaction.
    mshDatos->InitMouseWheel();
    // Must follow activate: before the layout has run, the grid's width is not final.
    ColocaGrid();
    // Zero rows: only the headers show until the first Calcular.
    FormatearGrid(0);
    // Groups and evaluations are loaded before ElegirNotas and before any Calcular, which look
    // them up.
    CargarGrupos();
    CargarEvaluaciones();
    // setCurrentIndex does not emit activated, which comes only from the user, so ElegirNotas is
    // called directly.
    cmbNotas->setCurrentIndex(0);
    ElegirNotas();
    // m_last is still empty here, so the print button starts disabled.
    habilitarInforme();
}

void frmEstatisticas::ColocaGrid()
{
    // The width in pixels times 15, the unit that setColumnWidthTwips takes. Example: a grid 600
    // pixels wide gives 9000; Materia gets 4500 and each band 540.
    const double width = mshDatos->width() * 15.0;
    m_widths[cNum] = 500;
    // Width 0 hides the subject key, which LlenarGrid still writes because Informe uses it in the
    // report filter.
    m_widths[cIdMat] = 0;
    m_widths[cMateria] = int(std::lround(width / 2));
    for (int c = cIN; c <= cSB; ++c)
        m_widths[c] = int(std::lround(width * 0.06));
}

void frmEstatisticas::CargarGrupos()
{
    ResultSet rs;
    // When the query fails, both m_grupos and the combo keep what they held.
    if (!RunDb(this, [&] { rs = StatsGroups(); }))
        return;
    m_grupos = std::move(rs);
    cmbGrupo->clear();
    for (const QVariantList &row : m_grupos.rows)
        cmbGrupo->addItem(row.at(1).toString());
    if (cmbGrupo->count() > 0)
        cmbGrupo->setCurrentIndex(0);
}

void frmEstatisticas::CargarEvaluaciones()
{
    ResultSet rs;
    // When the query fails, m_evaluaciones keeps what it held, which at opening is nothing.
    if (RunDb(this, [&] { rs = StatsEvaluations(); }))
        m_evaluaciones = std::move(rs);
}

void frmEstatisticas::ElegirNotas()
{
    // Only cmbAvaliacion changes: the grid keeps the last computation.
    if (cmbNotas->currentText() == kFinais) {
        cmbAvaliacion->clear();
        cmbAvaliacion->addItems({kOrdinaria, kExtraordinaria});
        cmbAvaliacion->setCurrentIndex(0);
        return;
    }
    if (m_evaluaciones.isEmpty())
        return; // no evaluation: the combo keeps what it holds
    cmbAvaliacion->clear();
    for (const QVariantList &row : m_evaluaciones.rows)
        cmbAvaliacion->addItem(row.at(1).toString());
    cmbAvaliacion->setCurrentIndex(0);
}

void frmEstatisticas::Calcular()
{
    // The group, and for the evaluation kinds the evaluation, are the first
    // rows whose label equals the combo's text; a label that matches none
    // leaves the previous choice in force.
    const QString grupo = cmbGrupo->currentText();
    // Only a matching row updates m_grupo and its label, so a text that matches nothing keeps the
    // previous group.
    for (const QVariantList &row : m_grupos.rows)
        if (row.at(1).toString() == grupo) {
            m_grupo = row.at(0).toInt();
            m_grupoLabel = grupo;
            break;
        }
    const QString notas = cmbNotas->currentText();
    const bool finais = notas == kFinais;
    if (!finais) {
        const QString des = cmbAvaliacion->currentText();
        for (const QVariantList &row : m_evaluaciones.rows)
            if (row.at(1).toString() == des) {
                m_eval = row.at(0).toInt();
                m_evalDes = des;
                break;
            }
    }
    // Nothing to count before a group (and an evaluation) has been found.
    if (m_grupo == 0 || (!finais && m_eval == 0))
        return;

    // The kind decides the mark, whatever an evaluation happens to be named.
    StatsKind kind = StatsKind::Eval;
    if (finais)
        kind = cmbAvaliacion->currentText() == kExtraordinaria ? StatsKind::FinalE : StatsKind::FinalO;
    else if (notas == kRecuperacion)
        kind = StatsKind::Rec;

    ResultSet rs;
    // The final kinds pass 0 as the evaluation.
    if (!RunDb(this, [&] { rs = CountBands(kind, m_grupo, finais ? 0 : m_eval); }))
        return; // the grid keeps the last computation
    m_contas = std::move(rs);
    // Records the keys and labels as of this computation, so later changes to the combos do not
    // reach Informe.
    m_last = Computation{kind, m_grupo, m_grupoLabel, finais ? 0 : m_eval, finais ? QString() : m_evalDes};
    LlenarGrid();
    habilitarInforme();
}

void frmEstatisticas::FormatearGrid(int rows)
{
    // Repaints are held off while every column and row is set up, and turned back on at the end.
    mshDatos->setUpdatesEnabled(false);
    mshDatos->setColumns(cCount);
    // Number, hidden subject key and Materia, followed by the band names, in the order of the Col
    // enum.
    mshDatos->setHeaders(QStringList{QString(), QString(), QStringLiteral("Materia")} + BandNames());
    for (int c = 0; c < cCount; ++c)
        mshDatos->setColumnWidthTwips(c, m_widths[c]);
    mshDatos->horizontalHeaderItem(cMateria)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = cIN; c <= cSB; ++c)
        mshDatos->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mshDatos->setDataRows(rows);
    mshDatos->applyZebra();
    mshDatos->setUpdatesEnabled(true);
}

void frmEstatisticas::LlenarGrid()
{
    const int rows = m_contas.size();
    if (rows == 0) {
        // No subject with marks of the kind: no rows and no columns.
        mshDatos->setColumns(0);
        return;
    }
    FormatearGrid(rows);
    mshDatos->setUpdatesEnabled(false);
    for (int r = 0; r < rows; ++r) {
        const QVariantList &data = m_contas.rows.at(r);
        // The row number shown starts at 1.
        mshDatos->setText(r, cNum, QString::number(r + 1));
        mshDatos->setText(r, cIdMat, QString::number(data.at(0).toLongLong()));
        mshDatos->setText(r, cMateria, data.at(1).toString());
        mshDatos->setCellAlignment(r, cMateria, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = cIN; c <= cSB; ++c) {
            // Example: for c = cSF (4), the field read is 2 + 4 - 3 = 3, the second count after
            // IdMat and Des.
            mshDatos->setText(r, c, QString::number(data.at(kFirstCount + c - cIN).toLongLong()));
            mshDatos->setCellAlignment(r, c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // The first subject becomes current, so Informe has a row to use without a click.
    mshDatos->setCurrentCellQuietly(0, cMateria);
    mshDatos->setUpdatesEnabled(true);
}

void frmEstatisticas::habilitarInforme()
{
    // The listing window has no report of final marks; and with no row there
    // is nothing to print.
    cmdInforme->setEnabled(m_last && m_last->kind != StatsKind::FinalO && m_last->kind != StatsKind::FinalE
                           && mshDatos->rowCount() > 0);
}

void frmEstatisticas::Informe()
{
    const int row = mshDatos->currentRow();
    // The same checks as habilitarInforme, plus a valid current row, so a call with the button
    // enabled cannot print final marks or read a row that does not exist.
    if (!m_last || m_last->kind == StatsKind::FinalO || m_last->kind == StatsKind::FinalE || row < 0
        || row >= mshDatos->rowCount())
        return;
    const bool rec = m_last->kind == StatsKind::Rec;
    // The subject's name and hidden key come from the selected row; the group and evaluation come
    // from m_last.
    const QString materia = mshDatos->text(row, cMateria);
    const QString evaluacion = QStringLiteral(". AVALIACIÓN ") + m_last->evalDes;

    frmInformeListado report(this);
    report.Empresa = ReportWindow::MainCaption();
    report.Tipo = rec ? QStringLiteral("NotasRec") : QStringLiteral("NotasAval");
    report.Titulo = rec ? QStringLiteral("NOTAS DE RECUPERACIÓN. ") + m_last->grupoLabel + QLatin1Char('\n') + materia
                              + evaluacion
                        : QStringLiteral("NOTAS DE ") + materia + evaluacion;
    report.Info = QStringLiteral("IN: ") + mshDatos->text(row, cIN) + QStringLiteral(" | SF: ")
                  + mshDatos->text(row, cSF) + QStringLiteral(" | BE: ") + mshDatos->text(row, cBE)
                  + QStringLiteral(" | NT: ") + mshDatos->text(row, cNT) + QStringLiteral(" | SB: ")
                  + mshDatos->text(row, cSB);
    // The group and evaluation keys are those of the last computation; the subject key is read
    // from the hidden column.
    report.Filtro = QStringLiteral("{tblAlumnos.Grupo}= %1 AND {tblNotasEval.IdEval} =%2 AND {tblNotasEval.IdMat} = %3")
                        .arg(m_last->grupo)
                        .arg(m_last->eval)
                        .arg(mshDatos->text(row, cIdMat));
    if (rec)
        report.Filtro += QStringLiteral(" AND {tblNotasEval.Recuperar} = True");
    // The report lives on the stack and is shown modally, so it is destroyed when Informe returns.
    OpenModal(this, &report);
}
