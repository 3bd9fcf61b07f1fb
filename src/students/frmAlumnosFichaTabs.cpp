// The student record's marks, recoveries and chart tabs and the buttons that
// work on them. The numbers come from StudentMarks; this file shapes and
// fills the grids, reacts to the user's moves and opens the mark dialogs.
#include "students/frmAlumnosFicha.h"

#include <QApplication>
#include <algorithm>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QThread>
#include <QValueAxis>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "data/Database.h"
#include "data/Numbers.h"
#include "marks/frmEvaluarNota.h"
#include "marks/frmNotaFinal.h"
#include "students/FichaPrint.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

#include "reports/frmInformeHojaDoc.h"
#include "students/frmAtopar.h"

namespace {
// Alignments that shape applies to headers and cells. kLeft is also the fallback when an alignment
// list is shorter than the header list.
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;
// Used as the text colour of a below-pass points or mark cell in mshEval, and as the background of
// the flagged cells of a recovery row in mshEvalRec.
const QColor kRed(255, 0, 0);

// Grid keys are written as decimal digits; anything else is no key.
int keyOf(const QString &text)
{
    // For example, " 12 " gives 12, while "", "12a" or "1,5" give 0. Callers treat 0 as no row;
    // cmdBuscar_Click, for instance, loads nothing for it.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QLabel *title(const QString &name, const QString &caption, QWidget *parent)
{
    // A centred title with a fixed height of 252 twips; buildMarksTab later gives lblTitFinal 255.
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedHeight(Twips(252));
    return l;
}

Grid *grid(const QString &name, QWidget *parent)
{
    // A new grid has no columns, so it shows nothing until shape gives it headers.
    auto *g = new Grid(parent);
    g->setObjectName(name);
    g->setColumns(0);
    return g;
}

// Shapes a grid: columns, hidden key columns, headers and alignments (header
// and data alike), rows shaded by parity. An empty list leaves no rows.
void shape(Grid *g, int rows, const QStringList &headers, const QList<Qt::Alignment> &align,
           const QList<int> &hidden)
{
    // Repainting stays off while the grid is rebuilt, so cells are not drawn one at a time.
    g->setUpdatesEnabled(false);
    g->clearContents();
    // With zero rows only the rows go. The columns from an earlier call stay, which is why
    // CargarFinales and CargarNotas set zero columns themselves when they want a blank grid.
    if (rows == 0) {
        g->setDataRows(0);
        g->setUpdatesEnabled(true);
        return;
    }
    g->setColumns(int(headers.size()));
    g->setHeaders(headers);
    // Key columns get zero width but keep their text. keyOf later reads the evaluation, subject,
    // type, task, mark or recovery keys from these cells.
    for (int c : hidden)
        g->setColumnWidthTwips(c, 0);
    g->setDataRows(rows);
    // Column 0 gets no alignment. align is indexed by column, so the five alignments
    // ConfiguraGridEval passes for seven headers leave hidden columns 5 and 6 on kLeft.
    for (int c = 1; c < headers.size(); ++c) {
        if (QTableWidgetItem *h = g->horizontalHeaderItem(c))
            h->setTextAlignment(align.value(c, kLeft));
        g->setColumnAlignment(c, align.value(c, kLeft));
    }
    // Shading comes after setDataRows, so the new rows get it too.
    g->applyZebra();
    g->setUpdatesEnabled(true);
}

// Writes the rows' texts from column 1 on and makes the first row's first
// cell current, without the grid's reaction to a move.
void fillRows(Grid *g, const QList<QStringList> &rows)
{
    g->setUpdatesEnabled(false);
    // List entry c goes to column c+1. A TypeRow's {des, media, valor, ptos, idTip} fills columns
    // 1 to 5, which puts the key in the hidden column 5.
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows.at(i).size(); ++c)
            g->setText(i, c + 1, rows.at(i).at(c));
    if (!rows.isEmpty())
        g->setCurrentCellQuietly(0, 1);
    g->setUpdatesEnabled(true);
}

// The font of the marks that stand out: 12 points, bold.
QFont MarkFont(const Grid *g)
{
    // Applied to the mark column 4 of mshEval and the recovery mark column 5 of mshEvalRec.
    QFont f = g->font();
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// Column widths in fractions of the grid's own width. A narrow column of
// marks is never cut below what its header and cells need: a truncated
// "4,..." in a small window is no mark at all.
void setWidths(Grid *g, const QList<QPair<int, double>> &widths)
{
    // A grid that has not been shaped has no columns to size.
    if (!g || g->columnCount() == 0)
        return;
    const int w = g->width();
    for (const auto &p : widths) {
        const int c = p.first;
        if (c >= g->columnCount() || g->isColumnHidden(c))
            continue;
        // Example: in a grid 800 pixels wide, 0.40 gives 320. A fraction of 0.10 gives 80, but if
        // the header or cells need 95 the column gets 95. The callers' lists leave out the key
        // columns, so those keep their zero width.
        int width = int(w * p.second);
        if (p.second <= 0.10) {
            g->resizeColumnToContents(c); // header and cells
            width = std::max(width, g->columnWidth(c));
        }
        g->setColumnWidth(c, width);
    }
}

class GridKeys : public QObject
{
public:
    // Parented to the window, so it is destroyed with it. Every event of a watched object goes to
    // the stored function, and that function's result decides whether the event stops here.
    GridKeys(frmAlumnosFicha *w, std::function<bool(QObject *, QEvent *)> f) : QObject(w), m_f(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override { return m_f(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};
} // namespace

// ---------------------------------------------------------------------------
// Building the tabs

void frmAlumnosFicha::setupOtherTabs()
{
    // The grids must exist before the one shared filter is installed on all five of them.
    buildMarksTab();
    buildRecoveriesTab();
    buildChartTab();
    auto *keys = new GridKeys(this, [this](QObject *o, QEvent *e) { return gridKeyPress(o, e); });
    for (Grid *g : {mshEval, mshNotas, mshNotasDetalle, mshFinal, mshEvalRec})
        g->installEventFilter(keys);
}

void frmAlumnosFicha::buildMarksTab()
{
    // A two-by-two layout: evaluations above final marks on the left, task types above task detail
    // on the right. Rows 1 and 4 and both columns stretch equally, while the titles keep their
    // fixed heights.
    auto *page = tabNotas;
    lblTitEval = title(QStringLiteral("lblTitEval"), QStringLiteral("E&VALUACIONES"), page);
    lblTitTareas = title(QStringLiteral("lblTitTareas"), QStringLiteral("TAREAS"), page);
    lblTitFinal = title(QStringLiteral("lblTitFinal"), QStringLiteral("NOTAS FINALES"), page);
    lblTitFinal->setFixedHeight(Twips(255));
    lblTitDetalleTarea = title(QStringLiteral("lblTitDetalleTarea"), QStringLiteral("DETALLE &TAREA"), page);
    mshEval = grid(QStringLiteral("mshEval"), page);
    mshNotas = grid(QStringLiteral("mshNotas"), page);
    mshNotasDetalle = grid(QStringLiteral("mshNotasDetalle"), page);
    mshFinal = grid(QStringLiteral("mshFinal"), page);
    // The ampersands in the captions make Alt+V focus mshEval and Alt+T focus mshNotasDetalle.
    lblTitEval->setBuddy(mshEval);
    lblTitDetalleTarea->setBuddy(mshNotasDetalle);

    auto *g = new QGridLayout;
    g->setContentsMargins(0, Twips(240), Twips(130), 0);
    g->setHorizontalSpacing(Twips(280));
    g->setVerticalSpacing(0);
    g->addWidget(lblTitEval, 0, 0);
    g->addWidget(mshEval, 1, 0);
    // The gap between the upper and lower pairs is 350 twips minus the height of the final-marks
    // title.
    g->addItem(new QSpacerItem(0, Twips(350) - Twips(255)), 2, 0);
    g->addWidget(lblTitFinal, 3, 0);
    g->addWidget(mshFinal, 4, 0);
    g->addWidget(lblTitTareas, 0, 1);
    g->addWidget(mshNotas, 1, 1);
    g->addWidget(lblTitDetalleTarea, 3, 1);
    g->addWidget(mshNotasDetalle, 4, 1);
    g->setRowStretch(1, 1);
    g->setRowStretch(4, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    // The cast relies on each tab page being created with an empty QVBoxLayout.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(g);

    mshNotas->InitMouseWheel();
    // Only moves made by the user reach these reactions. Rows chosen by the program through
    // setCurrentCellQuietly do not.
    connect(mshEval, &Grid::userMoved, this, [this] { CambioFilaEval(); });
    connect(mshNotas, &Grid::userMoved, this, [this] { CambioFilaTipo(); });
    connect(mshEval, &QTableWidget::cellDoubleClicked, this, [this] {
        // With no evaluation list nothing opens. Otherwise FilaEval is set to the clicked row,
        // counted from 1, before the dialog.
        if (!m_evalLoaded || m_marks.evalRows().isEmpty())
            return;
        FilaEval = mshEval->currentRow() + 1;
        EditarNotaEval();
    });
    connect(mshFinal, &QTableWidget::cellDoubleClicked, this, [this] { EditarNotaFinalDeCelda(); });
    connect(mshNotasDetalle, &QTableWidget::cellDoubleClicked, this, [this] { EditarNotaTarea(); });
}

void frmAlumnosFicha::buildRecoveriesTab()
{
    auto *page = tabRecuperaciones;
    Label2 = title(QStringLiteral("Label2"), QStringLiteral("EVALUACIONES"), page);
    Label2->setFixedWidth(Twips(6852));
    mshEvalRec = grid(QStringLiteral("mshEvalRec"), page);

    fraRecuperaciones = new QFrame(page);
    fraRecuperaciones->setObjectName(QStringLiteral("fraRecuperaciones"));
    fraRecuperaciones->setFrameShape(QFrame::StyledPanel);
    fraRecuperaciones->setFixedSize(Twips(7932), Twips(3132));
    chkRecuperar = new QCheckBox(QStringLiteral("Tiene que recuperar evaluación"), fraRecuperaciones);
    chkRecuperar->setObjectName(QStringLiteral("chkRecuperar"));
    chkRecuperada = new QCheckBox(QStringLiteral("Evaluación recuperada"), fraRecuperaciones);
    chkRecuperada->setObjectName(QStringLiteral("chkRecuperada"));
    Label15 = new QLabel(QStringLiteral("Nota recuperación"), fraRecuperaciones);
    Label15->setObjectName(QStringLiteral("Label15"));
    // LimpiarRecuperacion later sets this box to "0"; MostrarRecuperacion fills it from the
    // selected recovery.
    txtNotaRec = new QLineEdit(QStringLiteral("0,00"), fraRecuperaciones);
    txtNotaRec->setObjectName(QStringLiteral("txtNotaRec"));
    txtNotaRec->setAlignment(Qt::AlignCenter);
    txtNotaRec->setFixedSize(Twips(2652), Twips(696));
    QFont big = txtNotaRec->font();
    big.setPointSizeF(16.8);
    txtNotaRec->setFont(big);
    SetFieldRole(txtNotaRec, FieldRole::Numeric);
    Label12 = new QLabel(QStringLiteral("Observaciones"), fraRecuperaciones);
    Label12->setObjectName(QStringLiteral("Label12"));
    txtObsRec = new QPlainTextEdit(fraRecuperaciones);
    txtObsRec->setObjectName(QStringLiteral("txtObsRec"));
    SetNoFocusColour(txtObsRec);
    connect(txtObsRec, &QPlainTextEdit::textChanged, this, [this] {
        // Text beyond 250 characters is cut, so pasting 300 keeps the first 250. The blocker stops
        // setPlainText from raising textChanged again inside this handler.
        const QString t = txtObsRec->toPlainText();
        if (t.size() > 250) {
            const QSignalBlocker block(txtObsRec);
            txtObsRec->setPlainText(t.left(250));
        }
    });
    // The two checks sit in column 0. The note label and box are in column 1, with the box
    // spanning rows 1 and 2. The observations run across both columns below.
    auto *fg = new QGridLayout(fraRecuperaciones);
    fg->addWidget(chkRecuperar, 0, 0);
    fg->addWidget(chkRecuperada, 1, 0);
    fg->addWidget(Label15, 0, 1);
    fg->addWidget(txtNotaRec, 1, 1, 2, 1);
    fg->addWidget(Label12, 3, 0);
    fg->addWidget(txtObsRec, 4, 0, 1, 2);

    cmdGardarRec = new PictureButton(QStringLiteral("cmdGardarRec"), QStringLiteral("&Guardar Recup."),
                                     QStringLiteral("aceptar"), page);
    cmdGardarRec->setFixedSize(Twips(1812), Twips(1000));
    cmdBorrarRec = new PictureButton(QStringLiteral("cmdBorrarRec"), QStringLiteral("&Borrar Recup."),
                                     QStringLiteral("borrar"), page);
    cmdBorrarRec->setFixedSize(Twips(1812), Twips(1000));

    auto *v = new QVBoxLayout;
    v->setContentsMargins(0, Twips(240), Twips(130), 0);
    v->setSpacing(0);
    v->addWidget(Label2);
    v->addWidget(mshEvalRec, 1);
    v->addSpacing(Twips(250));
    auto *h = new QHBoxLayout;
    h->addWidget(fraRecuperaciones);
    // 8160 - 120 - 7932 leaves 108 twips between the frame and the buttons.
    h->addSpacing(Twips(8160 - 120 - 7932));
    auto *b = new QVBoxLayout;
    b->addWidget(cmdGardarRec);
    b->addSpacing(Twips(50));
    b->addWidget(cmdBorrarRec);
    b->addStretch();
    h->addLayout(b);
    h->addStretch();
    v->addLayout(h, 1);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(v);

    mshEvalRec->InitMouseWheel();
    // FilaRec counts from 1. A move onto the row already shown does not reload the fields, so
    // edits made there but not yet saved stay.
    connect(mshEvalRec, &Grid::userMoved, this, [this](int row) {
        if (row + 1 != FilaRec) {
            FilaRec = row + 1;
            MostrarRecuperacion();
        }
    });
    connect(cmdGardarRec, &QAbstractButton::clicked, this, [this] { GuardarRecuperacion(); });
    connect(cmdBorrarRec, &QAbstractButton::clicked, this, [this] { BorrarRecuperacion(); });
}

void frmAlumnosFicha::buildChartTab()
{
    auto *page = tabGrafico;
    lblMaterias = new QLabel(QStringLiteral("MATERIAS"), page);
    lblMaterias->setObjectName(QStringLiteral("lblMaterias"));
    lstMat = new QListWidget(page);
    lstMat->setObjectName(QStringLiteral("lstMat"));
    lblEvaluaciones = new QLabel(QStringLiteral("EVALUACIONES"), page);
    lblEvaluaciones->setObjectName(QStringLiteral("lblEvaluaciones"));
    lstEval = new QListWidget(page);
    lstEval->setObjectName(QStringLiteral("lstEval"));
    lblTipoGrafico = new QLabel(QStringLiteral("TIPO DE GRÁFICO"), page);
    lblTipoGrafico->setObjectName(QStringLiteral("lblTipoGrafico"));
    lstTipoGrafico = new QListWidget(page);
    lstTipoGrafico->setObjectName(QStringLiteral("lstTipoGrafico"));
    lstTipoGrafico->addItems({QStringLiteral("BARRAS"), QStringLiteral("LÍNEAS"), QStringLiteral("ÁREAS"),
                              QStringLiteral("SECTORES")});
    for (QListWidget *l : {lstMat, lstEval, lstTipoGrafico})
        l->setFixedWidth(Twips(2400));
    lblTitulo = new QLabel(page);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setAutoFillBackground(true);
    QFont tf = lblTitulo->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    lblTitulo->setFont(tf);
    // The view takes ownership of the new chart. The legend is hidden because PonGrafico draws a
    // single unnamed bar set.
    mscGrafico = new QChartView(new QChart, page);
    mscGrafico->setObjectName(QStringLiteral("mscGrafico"));
    mscGrafico->chart()->legend()->hide();
    // Points on the axis and on the bars with the decimal comma.
    mscGrafico->chart()->setLocale(ProgramLocale());
    mscGrafico->chart()->setLocalizeNumbers(true);
    mscGrafico->setRenderHint(QPainter::Antialiasing);

    auto *left = new QVBoxLayout;
    left->addWidget(lblMaterias);
    left->addWidget(lstMat, 2);
    left->addWidget(lblEvaluaciones);
    left->addWidget(lstEval, 1);
    left->addWidget(lblTipoGrafico);
    left->addWidget(lstTipoGrafico, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(lblTitulo);
    right->addWidget(mscGrafico, 1);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, Twips(240), Twips(130), 0);
    h->setSpacing(Twips(240));
    h->addLayout(left);
    h->addLayout(right, 1);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(h);

    // Shared by clicks and by current-item changes. While m_fillingMat is set, selections made by
    // the program draw nothing. The title is the subject's text in capitals, and the chart uses
    // the key kept in UserRole. A click also redraws a subject that is already current, which
    // raises no currentItemChanged.
    auto drawSubject = [this](QListWidgetItem *item) {
        if (!item || m_fillingMat)
            return;
        lblTitulo->setText(item->text().toUpper());
        PonGrafico(item->data(Qt::UserRole).toInt());
    };
    connect(lstMat, &QListWidget::itemClicked, this, drawSubject);
    // The arrow keys move the current subject without a click.
    connect(lstMat, &QListWidget::currentItemChanged, this, drawSubject);
}

// ---------------------------------------------------------------------------
// Colours, clearing and layout

void frmAlumnosFicha::PonColor()
{
    // The three lists take the focus colour as their base. lblTitulo's window colour shows because
    // the label fills its own background.
    for (QListWidget *l : {lstMat, lstEval, lstTipoGrafico}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Base, FocusColor());
        l->setPalette(p);
    }
    QPalette p = lblTitulo->palette();
    p.setColor(QPalette::Window, SecondColor());
    lblTitulo->setPalette(p);
    PonColorGrafico();
}

void frmAlumnosFicha::PonColorGrafico()
{
    // Each PonGrafico call creates a new bar set, which is why PonGrafico calls this again at its
    // end.
    for (QAbstractSeries *s : mscGrafico->chart()->series())
        if (auto *bars = qobject_cast<QBarSeries *>(s))
            for (QBarSet *set : bars->barSets()) {
                set->setPen(QPen(QColor(0, 0, 0), 1, Qt::SolidLine));
                set->setBrush(QBrush(QColor(147, 174, 242), Qt::SolidPattern));
            }
}

void frmAlumnosFicha::LimpiarGrids()
{
    // Zero columns blank each grid. FilaTipo and FilaRec go back to 0, while FilaEval is left to
    // the caller.
    for (Grid *g : {mshEval, mshNotas, mshNotasDetalle, mshFinal, mshEvalRec})
        g->setColumns(0);
    FilaTipo = 0;
    FilaRec = 0;
}

void frmAlumnosFicha::LiberarRecordsets()
{
    // With these flags false, the handlers that test them do nothing until the next load. These
    // include EditarNotaEval, EditarNotaTarea, GuardarRecuperacion and cmdInforme_Click.
    m_marks.clear();
    m_evalLoaded = false;
    m_types.clear();
    m_detail.clear();
    m_detailLoaded = false;
    m_rec.clear();
    m_recLoaded = false;
}

void frmAlumnosFicha::LimpiarRecuperacion()
{
    chkRecuperar->setChecked(false);
    txtNotaRec->setText(QStringLiteral("0"));
    chkRecuperada->setChecked(false);
    txtObsRec->setPlainText(QString());
}

void frmAlumnosFicha::ConfiguraTabNotas()
{
    // Fractions of 0.10 or less belong to the points and mark columns, which setWidths never
    // narrows below their content.
    setWidths(mshEval, {{1, 0.25}, {2, 0.40}, {3, 0.10}, {4, 0.10}});
    setWidths(mshNotas, {{1, 0.50}, {2, 0.10}, {3, 0.10}, {4, 0.10}});
    setWidths(mshNotasDetalle, {{1, 0.20}, {2, 0.10}, {3, 0.60}});
    setWidths(mshFinal, {{1, 0.40}, {2, 0.10}, {3, 0.10}, {4, 0.10}, {5, 0.10}});
}

void frmAlumnosFicha::ConfiguraTabRecuperaciones()
{
    // Fractions of 0.07 fall under the same rule, so these columns are never narrower than their
    // header and cells.
    setWidths(mshEvalRec, {{1, 0.15}, {2, 0.15}, {3, 0.07}, {4, 0.07}, {5, 0.07}, {6, 0.07}, {7, 0.30}});
}

void frmAlumnosFicha::ConfiguraTabGrafico()
{
    // The layouts keep the chart beside the lists and the title above it.
}

// ---------------------------------------------------------------------------
// The marks tab

void frmAlumnosFicha::CargarEvalMat()
{
    // No subject is drawn while the lists are cleared and refilled. The rollback restores
    // m_fillingMat on both returns.
    const QScopedValueRollback quiet(m_fillingMat, true);
    lstEval->clear();
    lstMat->clear();
    m_evalLoaded = RunDb(this, [this] { m_marks.load(Id); });
    // On a database error the marks are dropped and both lists stay empty.
    if (!m_evalLoaded) {
        m_marks.clear();
        return;
    }
    // Each item shows the first member of its pair and keeps the second as its key in UserRole.
    for (const auto &e : m_marks.evaluationList()) {
        auto *item = new QListWidgetItem(e.first, lstEval);
        item->setData(Qt::UserRole, e.second);
    }
    for (const auto &m : m_marks.subjectList()) {
        auto *item = new QListWidgetItem(m.first, lstMat);
        item->setData(Qt::UserRole, m.second);
    }
    // No item is left current; MostrarPrimeraMateria chooses the first subject later.
    lstEval->setCurrentRow(-1);
    lstMat->setCurrentRow(-1);
}

void frmAlumnosFicha::ConfiguraGridEval()
{
    // Seven columns: a blank column 0, then evaluation, subject, points and mark, then idEva and
    // idMat in the hidden columns 5 and 6.
    shape(mshEval, int(m_marks.evalRows().size()),
          {QString(), QStringLiteral("Evaluación"), QStringLiteral("Materia"), QStringLiteral("Ptos."),
           QStringLiteral("NOTA"), QString(), QString()},
          {kLeft, kLeft, kLeft, kRight, kRight}, {5, 6});
}

void frmAlumnosFicha::RellenarGridEval()
{
    const QList<EvalRow> &rows = m_marks.evalRows();
    // With no rows nothing is written and the widths are not recomputed.
    if (rows.isEmpty())
        return;
    mshEval->setUpdatesEnabled(false);
    const QFont bold = MarkFont(mshEval);
    for (int i = 0; i < rows.size(); ++i) {
        const EvalRow &r = rows.at(i);
        mshEval->setText(i, 1, r.eval);
        mshEval->setText(i, 2, r.mat);
        mshEval->setText(i, 5, QString::number(r.idEva));
        mshEval->setText(i, 6, QString::number(r.idMat));
        mshEval->setText(i, 3, r.ptos);
        mshEval->setText(i, 4, r.nota);
        // A below-pass points or mark text turns red. The mark column is always bold.
        if (BelowPass(r.ptos))
            mshEval->setCellForeground(i, 3, kRed);
        mshEval->setCellFont(i, 4, bold);
        if (BelowPass(r.nota))
            mshEval->setCellForeground(i, 4, kRed);
    }
    mshEval->setUpdatesEnabled(true);
    // Widths are set after the texts, so the narrow columns fit what they hold.
    ConfiguraTabNotas();
}

void frmAlumnosFicha::CargarTiposTarea(int eval, int materia)
{
    // Six columns, with the task type key idTip hidden in column 5.
    m_types = m_marks.types(eval, materia);
    shape(mshNotas, int(m_types.size()),
          {QString(), QStringLiteral("Tarea"), QStringLiteral("Media"), QStringLiteral("%Valor"),
           QStringLiteral("Ptos"), QString()},
          {kLeft, kLeft, kRight, kRight, kRight}, {5});
}

void frmAlumnosFicha::RellenarGridTipos()
{
    QList<QStringList> rows;
    for (const TypeRow &t : m_types)
        rows.append({t.des, t.media, t.valor, t.ptos, QString::number(t.idTip)});
    fillRows(mshNotas, rows);
    ConfiguraTabNotas();
}

void frmAlumnosFicha::CargarDetalleTareas(int eval, int tipo, int materia)
{
    // details takes the subject before the type, the reverse of this method's parameter order.
    // m_detailLoaded is set even when the list comes back empty.
    m_detail = m_marks.details(eval, materia, tipo);
    m_detailLoaded = true;
    shape(mshNotasDetalle, int(m_detail.size()),
          {QString(), QStringLiteral("Tarea"), QStringLiteral("Nota"), QStringLiteral("Observaciones"), QString(),
           QString()},
          {kLeft, kLeft, kRight, kLeft}, {4, 5});
}

void frmAlumnosFicha::RellenarGridDetalle()
{
    QList<QStringList> rows;
    for (const DetailRow &d : m_detail)
        rows.append({d.tarea, d.nota, d.obs, QString::number(d.idTarea), QString::number(d.idNota)});
    fillRows(mshNotasDetalle, rows);
    ConfiguraTabNotas();
}

void frmAlumnosFicha::CargarNotas()
{
    // CargarEvalMat fills m_marks and the chart lists. The evaluation grid is then shaped and
    // filled from m_marks.
    CargarEvalMat();
    ConfiguraGridEval();
    RellenarGridEval();
    const int rows = mshEval->rowCount();
    if (rows > 0) {
        // The remembered row again, or the first.
        int row = FilaEval > 0 ? FilaEval : 1;
        FilaEval = 0;
        if (row > rows)
            row = rows;
        mshEval->setCurrentCellQuietly(row - 1, 1);

        // Recoveries and task grids are reloaded only when there is at least one evaluation row.
        // In that case the first recovery row is selected and shown.
        CargarRecuperaciones();
        if (m_rec.isEmpty()) {
            mshEvalRec->setColumns(0);
        } else {
            RellenarGridRec();
            mshEvalRec->setCurrentCellQuietly(0, 1);
            FilaRec = 1;
            MostrarRecuperacion();
        }

        CargarTiposYDetalle(mshEval->currentRow());
    }
    // The current rows are stored counted from 1, or 0 when there is none. CambioFilaEval and
    // CambioFilaTipo then treat a move onto the same row as no move.
    FilaEval = mshEval->currentRow() + 1;
    FilaTipo = mshNotas->currentRow() + 1;
}

void frmAlumnosFicha::CambioFilaEval()
{
    const int row = mshEval->currentRow();
    // Nothing happens with no current row, when the row is already loaded, or after a failed load.
    if (row < 0 || row + 1 == FilaEval || !m_evalLoaded)
        return;
    FilaEval = row + 1;
    // With FilaTipo at 0, the next move in mshNotas reloads the detail whichever row it lands on.
    FilaTipo = 0;
    CargarTiposYDetalle(row);
}

void frmAlumnosFicha::CargarTiposYDetalle(int row)
{
    // The keys come from the hidden columns of the given table row.
    const int eval = keyOf(mshEval->text(row, 5));
    const int materia = keyOf(mshEval->text(row, 6));
    CargarTiposTarea(eval, materia);
    RellenarGridTipos();
    if (mshNotas->rowCount() > 0) {
        // fillRows made the first type current, so the detail shows its tasks.
        CargarDetalleTareas(eval, keyOf(mshNotas->text(mshNotas->currentRow(), 5)), materia);
        RellenarGridDetalle();
    } else {
        // No task type: no key to look the tasks up by.
        m_detail.clear();
        m_detailLoaded = true;
        mshNotasDetalle->setColumns(0);
    }
}

void frmAlumnosFicha::CambioFilaTipo()
{
    const int row = mshNotas->currentRow();
    const int er = mshEval->currentRow();
    if (row < 0 || er < 0 || row + 1 == FilaTipo)
        return;
    FilaTipo = row + 1;
    CargarDetalleTareas(keyOf(mshEval->text(er, 5)), keyOf(mshNotas->text(row, 5)), keyOf(mshEval->text(er, 6)));
    RellenarGridDetalle();
}

void frmAlumnosFicha::EditarNotaEval()
{
    // Works only on the NOTAS tab. Pressing Enter on mshEval also lands here.
    if (sstDatos->currentIndex() != 1 || !m_evalLoaded || m_marks.evalRows().isEmpty())
        return;
    const int row = mshEval->currentRow();
    if (row < 0)
        return;
    // The dialog gets the stored mark, not the grid's two-decimal text: an
    // unchanged "Aceptar" must keep 6,667 as it was.
    const int idEva = keyOf(mshEval->text(row, 5));
    const int idMat = keyOf(mshEval->text(row, 6));
    // The dialog gets -1 when no stored mark matches the row's evaluation and subject.
    float nota = -1.0f;
    for (const EvalRow &r : m_marks.evalRows())
        if (r.idEva == idEva && r.idMat == idMat && r.hasNota)
            nota = r.notaValue;
    AbrirNotaFinal(QStringLiteral("Eval"), idEva, idMat, nota);
    // After the reload FilaEval holds the current row. Setting it to 0 makes the next user move in
    // mshEval reload, even onto that same row.
    FilaEval = 0;
}

void frmAlumnosFicha::AbrirNotaFinal(const QString &tipo, int idEval, int idMat, float nota)
{
    // tag holds "A" while the dialog is open and is emptied after it closes.
    tag = QStringLiteral("A");
    setCursor(Qt::WaitCursor);
    // The evaluation row is captured before the dialog, so CargarNotas selects it again.
    FilaEval = mshEval->currentRow() + 1;
    {
        // The dialog lives in this block and is destroyed before the grids are reloaded.
        frmNotaFinal dlg(this);
        dlg.Tipo = tipo;
        dlg.IdEval = idEval;
        dlg.IdMat = idMat;
        dlg.IdAlu = Id;
        dlg.Nota = nota;
        dlg.setWindowTitle(QStringLiteral("NOTA FINAL DE ") + windowTitle());
        OpenModal(this, &dlg);
    }
    tag.clear();
    // Whatever the dialog did, the same evaluation row is selected again.
    if (FilaEval > 0 && FilaEval <= mshEval->rowCount())
        mshEval->setCurrentCellQuietly(FilaEval - 1, 1);
    // A saved mark can change both the evaluation grid and the final marks, so both are reloaded.
    // Finals come second because they read mshEval.
    CargarNotas();
    CargarFinales();
    unsetCursor();
}

void frmAlumnosFicha::EditarNotaTarea()
{
    // Needs a loaded, non-empty task list and a current row in each of the three grids.
    if (!m_detailLoaded || m_detail.isEmpty() || mshNotasDetalle->rowCount() == 0)
        return;
    const int row = mshNotasDetalle->currentRow();
    const int er = mshEval->currentRow();
    const int tr = mshNotas->currentRow();
    if (row < 0 || er < 0 || tr < 0)
        return;
    tag = QStringLiteral("A");
    setCursor(Qt::WaitCursor);
    FilaEval = er + 1; // the evaluation row stays selected after the reload
    {
        frmEvaluarNota dlg(this);
        dlg.Estado = 1;
        // The description joins the type name in capitals, the evaluation, the subject and the
        // shown group, separated by " | ".
        dlg.DesTarea = mshNotas->text(tr, 1).toUpper() + QStringLiteral(" | Evaluación: ") + mshEval->text(er, 1)
                       + QStringLiteral(" | Materia: ") + mshEval->text(er, 2) + QStringLiteral(" | Grupo: ")
                       + cmbGrupo->currentText();
        // The task and mark keys come from the hidden columns 4 and 5 of the detail grid.
        dlg.IdTarea = keyOf(mshNotasDetalle->text(row, 4));
        dlg.IdAlu = Id;
        dlg.IdNota = keyOf(mshNotasDetalle->text(row, 5));
        // The mark stays 0 when no loaded detail row matches both keys.
        dlg.Nota = 0;
        for (const DetailRow &d : m_detail)
            if (d.idNota == dlg.IdNota && d.idTarea == dlg.IdTarea)
                dlg.Nota = float(d.notaValue); // stored, not the grid's two decimals
        dlg.Obs = mshNotasDetalle->text(row, 3);
        dlg.setWindowTitle(txtApe->text() + QLatin1Char(' ') + txtNom->text());
        OpenModal(this, &dlg);
    }
    tag.clear();
    CargarNotas();
    CargarFinales();
    unsetCursor();
}

void frmAlumnosFicha::cmdBorrarEval_Click()
{
    const int tab = sstDatos->currentIndex();
    QString eval, materia;
    QString sql;
    QVariantList values;
    // On NOTAS, the selected evaluation and subject's mark is deleted for this student. This
    // happens only when the row shows a mark.
    if (tab == 1) {
        const int row = mshEval->currentRow();
        if (!m_evalLoaded || m_marks.evalRows().isEmpty() || row < 0 || mshEval->text(row, 4).isEmpty())
            return;
        eval = mshEval->text(row, 1);
        materia = mshEval->text(row, 2);
        sql = QStringLiteral("DELETE FROM tblNotasEval WHERE IdEval = ? AND IdMat = ? AND IdAlu = ?");
        values = {keyOf(mshEval->text(row, 5)), keyOf(mshEval->text(row, 6)), Id};
    } else if (tab == 2) {
        const int row = mshEvalRec->currentRow();
        if (!m_recLoaded || m_rec.isEmpty() || row < 0)
            return;
        eval = mshEvalRec->text(row, 1);
        materia = mshEvalRec->text(row, 2);
        sql = QStringLiteral("DELETE FROM tblNotasEval WHERE Id = ?");
        values = {keyOf(mshEvalRec->text(row, 8))};
    } else {
        return;
    }
    // The question names the subject and the evaluation as the grid shows them. Answering no
    // leaves everything as it is.
    if (!AskYesNo(this, QStringLiteral("¿Borrar la nota de ") + materia + QStringLiteral(" de la ") + eval
                            + QStringLiteral(" evaluación?")))
        return;
    // A failed delete leaves the grids as they were.
    if (!RunDb(this, [&] { Execute(sql, values); }))
        return;
    CargarNotas();
    CargarFinales();
}

// ---------------------------------------------------------------------------
// Final marks

QList<EvalCells> frmAlumnosFicha::evalCells() const
{
    QList<EvalCells> cells;
    // Empty until mshEval has been shaped with its seven columns. Each entry holds, as text,
    // idEva, idMat, points and mark. The final marks and the chart are therefore built from what
    // mshEval shows.
    if (mshEval->columnCount() < 7)
        return cells;
    for (int r = 0; r < mshEval->rowCount(); ++r)
        cells.append({mshEval->text(r, 5), mshEval->text(r, 6), mshEval->text(r, 3), mshEval->text(r, 4)});
    return cells;
}

void frmAlumnosFicha::CargarFinales()
{
    QList<FinalRow> rows;
    // A database error leaves no rows.
    if (!RunDb(this, [&] { rows = LoadFinals(Id, evalCells()); }))
        rows.clear();
    shape(mshFinal, int(rows.size()),
          {QString(), QStringLiteral("Materia"), QStringLiteral("Ptos"), QStringLiteral("Nota"), QStringLiteral("NFO"),
           QStringLiteral("NFE"), QString()},
          {kLeft, kLeft, kCentre, kCentre, kCentre, kCentre}, {6});
    // shape keeps the old columns when there are no rows, so an empty result blanks the grid here.
    if (rows.isEmpty()) {
        mshFinal->setColumns(0);
        return;
    }
    QList<QStringList> cells;
    for (const FinalRow &f : rows)
        cells.append({f.mat, f.ptos, f.nota, f.nfo, f.nfe, QString::number(f.idMat)});
    fillRows(mshFinal, cells);
    ConfiguraTabNotas();
}

void frmAlumnosFicha::EditarNotaFinal(const QString &tipo)
{
    if (sstDatos->currentIndex() != 1)
        return;
    // "FinalO" edits the NFO column 4; any other type edits the NFE column 5.
    const int col = tipo == QLatin1String("FinalO") ? 4 : 5;
    const int row = mshFinal->currentRow();
    if (row < 0)
        return;
    // An empty or non-numeric cell sends -1 for NFO and 0 for NFE. The subject key comes from
    // hidden column 6, and the evaluation key passed is 0.
    const auto nota = CellNumber(mshFinal->text(row, col));
    AbrirNotaFinal(tipo, 0, keyOf(mshFinal->text(row, 6)), nota ? float(*nota) : (col == 4 ? -1.0f : 0.0f));
}

void frmAlumnosFicha::EditarNotaFinalDeCelda()
{
    // Only the NFO and NFE columns open the dialog.
    if (mshFinal->rowCount() < 1)
        return;
    if (mshFinal->currentColumn() == 4)
        EditarNotaFinal(QStringLiteral("FinalO"));
    else if (mshFinal->currentColumn() == 5)
        EditarNotaFinal(QStringLiteral("FinalE"));
}

bool frmAlumnosFicha::gridKeyPress(QObject *watched, QEvent *event)
{
    // Resizes also pass through this filter. A resized grid's widths are recomputed: recoveries
    // for mshEvalRec, the marks tab for any other grid. Returning false lets the grid handle the
    // resize as well.
    if (event->type() == QEvent::Resize) {
        // Column widths are fractions of the grid's own width.
        if (watched == mshEvalRec)
            ConfiguraTabRecuperaciones();
        else
            ConfiguraTabNotas();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter is consumed on mshEval and mshFinal, so it opens the dialog instead of moving the
    // current cell.
    if (watched == mshEval && enter) {
        EditarNotaEval();
        return true;
    }
    if (watched == mshFinal && enter) {
        EditarNotaFinalDeCelda();
        return true;
    }
    // Delete on mshEvalRec removes the current row's tblNotasEval row through
    // BorrarFilaRecuperacion.
    if (watched == mshEvalRec && key == Qt::Key_Delete) {
        BorrarFilaRecuperacion();
        return true;
    }
    // Other keys and events keep their normal handling.
    return false;
}

// ---------------------------------------------------------------------------
// Recoveries

void frmAlumnosFicha::CargarRecuperaciones()
{
    // The list is cleared first, so after a failure m_rec is empty and m_recLoaded is false.
    m_rec.clear();
    m_recLoaded = RunDb(this, [this] { m_rec = LoadRecoveries(Id); });
}

void frmAlumnosFicha::RellenarGridRec()
{
    // Nine columns, with the tblNotasEval key hidden in column 8.
    shape(mshEvalRec, int(m_rec.size()),
          {QString(), QStringLiteral("Evaluación"), QStringLiteral("Materia"), QStringLiteral("Nota Eva."),
           QStringLiteral("Recuperar"), QStringLiteral("Nota Rec."), QStringLiteral("Recuperado"),
           QStringLiteral("Observaciones"), QString()},
          {kLeft, kLeft, kLeft, kRight, kCentre, kRight, kCentre, kLeft}, {8});
    mshEvalRec->setUpdatesEnabled(false);
    const QFont bold = MarkFont(mshEvalRec);
    for (int i = 0; i < m_rec.size(); ++i) {
        const RecoveryRow &r = m_rec.at(i);
        mshEvalRec->setText(i, 1, r.eval);
        mshEvalRec->setText(i, 2, r.mat);
        mshEvalRec->setText(i, 3, r.nota);
        mshEvalRec->setText(i, 4, r.recuperarText());
        mshEvalRec->setText(i, 5, r.notaRec);
        mshEvalRec->setText(i, 6, r.recuperadoText());
        mshEvalRec->setText(i, 7, r.obsRec);
        mshEvalRec->setText(i, 8, QString::number(r.id));
        // The recovery mark is bold. A row flagged to recover gets a red background on columns 5
        // to 8, the hidden key column included.
        mshEvalRec->setCellFont(i, 5, bold);
        if (r.recuperar)
            for (int c = 5; c <= 8; ++c)
                mshEvalRec->setCellBackground(i, c, kRed);
    }
    mshEvalRec->setUpdatesEnabled(true);
    ConfiguraTabRecuperaciones();
}

void frmAlumnosFicha::MostrarRecuperacion()
{
    // Returns when no row is remembered, when FilaRec is past the last row, or when the grid has
    // no key column.
    if (FilaRec < 1 || FilaRec > mshEvalRec->rowCount() || mshEvalRec->columnCount() < 9)
        return;
    // The row is matched by key, not by position. With no match the fields keep their contents.
    const int key = keyOf(mshEvalRec->text(FilaRec - 1, 8));
    for (const RecoveryRow &r : m_rec)
        if (r.id == key) {
            chkRecuperar->setChecked(r.recuperar);
            chkRecuperada->setChecked(r.recuperado);
            txtNotaRec->setText(r.notaRecBox());
            txtObsRec->setPlainText(r.obsRec);
            return;
        }
}

void frmAlumnosFicha::GuardarRecuperacion()
{
    if (!m_recLoaded || m_rec.isEmpty())
        return;
    // An unreadable note shows a notice and puts the focus back in the box, and nothing is
    // written.
    const auto nota = ParseDecimal(txtNotaRec->text());
    if (!nota) {
        ShowNotice(this, QStringLiteral("Ponga un nº correcto"));
        txtNotaRec->setFocus();
        return;
    }
    // The row shown in the fields (FilaRec) decides which mark is written, not the grid's current
    // cell.
    const QString key = FilaRec >= 1 && FilaRec <= mshEvalRec->rowCount() ? mshEvalRec->text(FilaRec - 1, 8) : QString();
    if (key.isEmpty()) {
        ShowNotice(this, QStringLiteral("Seleccione una evaluación antes de cambiar la nota"));
        return;
    }
    if (!RunDb(this, [&] {
            Execute(QStringLiteral("UPDATE tblNotasEval SET Recuperar = ?, NotaRec = ?, Recuperado = ?, ObsRec = ? "
                                   "WHERE Id = ?"),
                    {chkRecuperar->isChecked() ? 1 : 0, *nota, chkRecuperada->isChecked() ? 1 : 0,
                     txtObsRec->toPlainText(), keyOf(key)});
        }))
        return;
    // CargarNotas selects and shows the first recovery row again. The final marks are not reloaded
    // here.
    CargarNotas();
}

void frmAlumnosFicha::BorrarRecuperacion()
{
    // Same guards as saving: a loaded, non-empty list and a remembered row inside the grid.
    if (!m_recLoaded || m_rec.isEmpty() || FilaRec < 1 || FilaRec > mshEvalRec->rowCount())
        return;
    const int key = keyOf(mshEvalRec->text(FilaRec - 1, 8));
    if (!RunDb(this, [&] {
            // Only the recovery fields are reset; the evaluation mark itself stays in its row.
            Execute(QStringLiteral("UPDATE tblNotasEval SET Recuperar = 0, NotaRec = NULL, Recuperado = 0, "
                                   "ObsRec = NULL WHERE Id = ?"),
                    {key});
        }))
        return;
    CargarNotas();
}

void frmAlumnosFicha::BorrarFilaRecuperacion()
{
    const int row = mshEvalRec->currentRow();
    if (!m_recLoaded || m_rec.isEmpty() || row < 0)
        return;
    // The whole tblNotasEval row goes, mark included, so the final marks are reloaded too.
    const int key = keyOf(mshEvalRec->text(row, 8));
    if (!RunDb(this, [&] { Execute(QStringLiteral("DELETE FROM tblNotasEval WHERE Id = ?"), {key}); }))
        return;
    CargarNotas();
    CargarFinales();
}

// ---------------------------------------------------------------------------
// Chart

void frmAlumnosFicha::MostrarPrimeraMateria()
{
    // The first subject is selected quietly so drawSubject does not run, and is then drawn once
    // here.
    if (lstMat->count() > 0) {
        {
            const QScopedValueRollback quiet(m_fillingMat, true);
            lstMat->setCurrentRow(0);
        }
        QListWidgetItem *item = lstMat->item(0);
        lblTitulo->setText(item->text().toUpper());
        PonGrafico(item->data(Qt::UserRole).toInt());
        return;
    }
    // With no subjects, the series and axes are removed and the chart is left blank.
    QChart *chart = mscGrafico->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes())
        chart->removeAxis(a);
    m_chartMateria = 0;
}

void frmAlumnosFicha::PonGrafico(int materia)
{
    QList<QPair<QString, int>> evals;
    // YearEvaluations gives (label, key) pairs, one bar per pair.
    if (!RunDb(this, [&] { evals = YearEvaluations(); }) || evals.isEmpty())
        return; // the chart keeps what it showed
    const QList<EvalCells> cells = evalCells();
    auto *set = new QBarSet(QString());
    QStringList labels;
    // Example: values 4, 7.5 and 12 give a range of 0 to 12, which is then rounded by
    // applyNiceNumbers. Values 3 and 8 keep 0 to 10, where 11 ticks fall on every whole point and
    // "%.0f" labels them 0 to 10.
    double top = 10.0, bottom = 0.0; // negative weights can give negative points
    for (const auto &e : evals) {
        // ChartValue reads the cells taken from mshEval, so the chart follows the marks grid's
        // content.
        const double v = ChartValue(cells, e.second, materia);
        *set << v;
        labels << e.first;
        top = std::max(top, v);
        bottom = std::min(bottom, v);
    }
    QChart *chart = mscGrafico->chart();
    // removeAllSeries deletes the old series, and the old axes are removed before the new ones are
    // attached.
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes())
        chart->removeAxis(a);
    auto *series = new QBarSeries;
    series->append(set);
    // Each bar carries its value above its end, written with the chart's locale set in
    // buildChartTab.
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    set->setLabelColor(Qt::black);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(bottom, top);
    y->setTickCount(11);
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Nice numbers are applied only when a value leaves the 0 to 10 range.
    if (top > 10.0 || bottom < 0.0)
        y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Remembers which subject the chart now shows.
    m_chartMateria = materia;
    PonColorGrafico();
}

QStringList frmAlumnosFicha::chartLabels() const
{
    // Returns the categories of the first horizontal bar-category axis, or an empty list before
    // any chart is drawn.
    for (QAbstractAxis *a : mscGrafico->chart()->axes(Qt::Horizontal))
        if (auto *c = qobject_cast<QBarCategoryAxis *>(a))
            return c->categories();
    return {};
}

QList<double> frmAlumnosFicha::chartValues() const
{
    // Collects every value of every bar set in order. PonGrafico builds one set, so this is one
    // value per evaluation.
    QList<double> out;
    for (QAbstractSeries *s : mscGrafico->chart()->series())
        if (auto *bars = qobject_cast<QBarSeries *>(s))
            for (QBarSet *set : bars->barSets())
                for (int i = 0; i < set->count(); ++i)
                    out << set->at(i);
    return out;
}

// ---------------------------------------------------------------------------
// Navigation

void frmAlumnosFicha::CambiarAlumno(int id)
{
    // Clearing comes first so no grid or list of the previous student remains if the load fails.
    VaciarParaAlumno(id);
    cargarAlumnoNavegado();
}

void frmAlumnosFicha::VaciarParaAlumno(int id)
{
    // The window goes on as an edit (1) of the new student, whatever state it was opened in.
    Id = id;
    Estado = 1;
    LimpiarGrids();
    LimpiarRecuperacion();
    LiberarRecordsets();
}

void frmAlumnosFicha::cargarAlumnoNavegado()
{
    // If the student's row cannot be read, the tabs stay empty as VaciarParaAlumno left them.
    if (!CargarDatos())
        return;
    setWindowTitle((storedApe() + QLatin1Char(' ') + storedNom()).toUpper());
    FilaEval = 0;
    // CargarNotas fills mshEval and lstMat. CargarFinales and the chart read them, so they come
    // after it.
    CargarNotas();
    CargarFinales();
    MostrarPrimeraMateria();
    PonColorGrafico();
}

void frmAlumnosFicha::cmdAnterior_Click()
{
    // A window opened for a new student has no list to step through.
    if (!rcAlumnos || !rcAlumnos->movePrevious())
        return;
    // The opener's list is moved back one row and its current key is shown. When movePrevious
    // reports no move, nothing changes.
    CambiarAlumno(rcAlumnos->current());
}

void frmAlumnosFicha::cmdSeguinte_Click()
{
    // Same as the previous button, but one row forward.
    if (!rcAlumnos || !rcAlumnos->moveNext())
        return;
    CambiarAlumno(rcAlumnos->current());
}

void frmAlumnosFicha::cmdBuscar_Click()
{
    setCursor(Qt::WaitCursor);
    // The wait cursor and tag "A" hold only while the search dialog is open.
    tag = QStringLiteral("A");
    {
        frmAtopar dlg(this);
        dlg.Estado = QStringLiteral("Alumnos");
        OpenModal(this, &dlg);
    }
    tag.clear();
    // The search leaves its choice in gCodigo. It is emptied once read so a later search does not
    // reuse it, and a key reading as 0 loads nothing.
    if (!gCodigo.isEmpty()) {
        const int id = keyOf(gCodigo);
        gCodigo.clear();
        if (id != 0) {
            VaciarParaAlumno(id);
            // The opener's list is repositioned on the found student, so Previous and Next carry
            // on from there.
            if (rcAlumnos) {
                // Past the last row when the student is not in the list.
                rcAlumnos->moveFirst();
                rcAlumnos->findForward(Id);
            }
            cargarAlumnoNavegado();
        }
    }
    unsetCursor();
}

// ---------------------------------------------------------------------------
// Printed record

int frmAlumnosFicha::fSeguinteTarea()
{
    // The result is 1 when the table is empty or RunDb fails; a highest Id of 41 gives 42.
    int next = 1;
    RunDb(this, [&] {
        QString error;
        const QString name = QStringLiteral("ficha-next");
        // A separate, read-only connection named "ficha-next" to the print database, closed again
        // before returning.
        QSqlDatabase db = OpenDatabase(PrintDatabasePath(), name, OpenMode::ReadOnly, &error);
        if (!db.isValid())
            throw DbError(error);
        try {
            next = SelectValue(QStringLiteral("SELECT IFNULL(MAX(Id), 0) + 1 FROM tblFichaTareas"), {}, db).toInt();
        } catch (...) {
            // The handle is released before CloseDatabase so the named connection is no longer in
            // use. The error is then rethrown for RunDb to show.
            db = QSqlDatabase();
            CloseDatabase(name);
            throw;
        }
        db = QSqlDatabase();
        CloseDatabase(name);
    });
    return next;
}

void frmAlumnosFicha::cmdInforme_Click()
{
    // Nothing is printed without evaluation rows.
    if (!m_evalLoaded || m_marks.evalRows().isEmpty()) {
        ShowNotice(this, QStringLiteral("Non hai datos de avaliacións"));
        return;
    }
    setCursor(Qt::WaitCursor);
    tag = QStringLiteral("A");

    // The record as shown: the grids are walked row by row, each evaluation
    // row bringing its task types and each type its tasks.
    FichaData data;
    data.idAlu = Id;
    data.nom = txtApe->text() + QStringLiteral(", ") + txtNom->text();
    data.grupo = cmbGrupo->currentText();
    data.mail = txtMailAlu->text();
    // The final marks are copied from the grid; an unshaped grid with fewer than seven columns
    // gives none.
    for (int i = 0; i < mshFinal->rowCount() && mshFinal->columnCount() >= 7; ++i) {
        FinalRow f;
        f.mat = mshFinal->text(i, 1);
        f.ptos = mshFinal->text(i, 2);
        f.nota = mshFinal->text(i, 3);
        f.nfo = mshFinal->text(i, 4);
        f.nfe = mshFinal->text(i, 5);
        f.idMat = keyOf(mshFinal->text(i, 6));
        data.finals.append(f);
    }
    // Repainting stays off while the walk below changes the selected rows.
    for (Grid *g : {mshEval, mshNotas, mshNotasDetalle})
        g->setUpdatesEnabled(false);
    for (int i = 0; i < mshEval->rowCount(); ++i) {
        FichaAval a;
        a.eval.eval = mshEval->text(i, 1);
        a.eval.mat = mshEval->text(i, 2);
        a.eval.ptos = mshEval->text(i, 3);
        a.eval.nota = mshEval->text(i, 4);
        a.eval.idEva = keyOf(mshEval->text(i, 5));
        a.eval.idMat = keyOf(mshEval->text(i, 6));
        // Selecting quietly and then calling CambioFilaEval reloads that evaluation's task types,
        // exactly as a user move would.
        mshEval->setCurrentCellQuietly(i, 1);
        CambioFilaEval();
        // The same for each type row, which reloads its tasks into mshNotasDetalle. When the walk
        // ends, the grids show the last evaluation's last type.
        for (int j = 0; j < mshNotas->rowCount() && mshNotas->columnCount() >= 6; ++j) {
            FichaTipo t;
            t.type.des = mshNotas->text(j, 1);
            t.type.media = mshNotas->text(j, 2);
            t.type.valor = mshNotas->text(j, 3);
            t.type.ptos = mshNotas->text(j, 4);
            t.type.idTip = keyOf(mshNotas->text(j, 5));
            mshNotas->setCurrentCellQuietly(j, 1);
            CambioFilaTipo();
            // Detail entries keep the grid's column order: task, mark, observations, task key,
            // mark key.
            for (int k = 0; k < mshNotasDetalle->rowCount() && mshNotasDetalle->columnCount() >= 6; ++k)
                t.details.append({mshNotasDetalle->text(k, 1), mshNotasDetalle->text(k, 2), mshNotasDetalle->text(k, 3),
                                  keyOf(mshNotasDetalle->text(k, 4)), keyOf(mshNotasDetalle->text(k, 5))});
            a.types.append(t);
        }
        data.avals.append(a);
    }
    for (Grid *g : {mshEval, mshNotas, mshNotasDetalle})
        g->setUpdatesEnabled(true);

    QString error;
    // On failure the tag and cursor are restored before the error is shown.
    if (!FillPrintDatabase(data, &error)) {
        tag.clear();
        unsetCursor();
        ShowError(this, QStringLiteral("No se puede preparar la ficha para imprimir: ") + error);
        return;
    }

    // A fixed pause before the report opens, with the hourglass showing.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(static_cast<unsigned long>(PrintPauseMs()));

    {
        // The report dialog lives in this block; the tag and cursor are restored after it closes.
        frmInformeHojaDoc report(this);
        report.Tipo = QStringLiteral("FichaAlumno");
        OpenModal(this, &report);
    }
    tag.clear();
    unsetCursor();
}
