/*
 * Shows one tutor subject's marks for every tutored student across all evaluations, and opens the
 * subject list, the evaluation summary, the report and a student's card. The two combo boxes keep
 * IdMat and IdEval in step with their text. Filtrar freezes the subject (m_mat), the evaluation
 * caption and the evaluation keys, and Rellenar builds the grid only from those frozen values, so
 * combo changes show nothing until the next filter. Hidden columns 0–3 hold the mark, student,
 * evaluation and subject keys; after them come the numbered column, the student, one column per
 * evaluation and two picture columns. Materias reloads the subject list and blanks the grid when
 * the subject on screen was deleted.
 */
#include "tutoring/frmTutoriaNotas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "reports/frmInformeListado.h"
#include "tutoring/frmTutoriaCuadro.h"
#include "tutoring/frmTutoriaMaterias.h"
#include "tutoring/frmTutoriaNotasBoletin.h"
#include "ui/CargarLista.h"
#include "ui/CellEditor.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// A picture drawn in the middle of its cell.
class CentredPicture : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Both the picture and any text are centred, and the picture is drawn 300 twips square.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationAlignment = Qt::AlignCenter;
        option->decorationSize = QSize(Twips(300), Twips(300));
        option->displayAlignment = Qt::AlignCenter;
    }
};

// Rows are 400 twips tall, the same as the width of the two picture columns, so the pictures sit
// in square cells.
constexpr int kRowHeight = 400; // twips: the pictures' rows and columns
} // namespace

frmTutoriaNotas::frmTutoriaNotas(QWidget *parent) : TutorMarkWindow(QStringLiteral("frmTutoriaNotas"), parent)
{
    setWindowTitle(QStringLiteral("NOTAS DE TUTORÍA"));
    cmbMat = new QComboBox(this);
    cmbMat->setObjectName(QStringLiteral("cmbMat"));
    cmbAval = new QComboBox(this);
    cmbAval->setObjectName(QStringLiteral("cmbAval"));
    for (QComboBox *c : {cmbMat, cmbAval})
        c->setFixedWidth(Twips(2400));
    cmdFiltrar = new PictureButton(QStringLiteral("cmdFiltrar"), QStringLiteral("&Filtrar"), QStringLiteral("filtrar"), this);
    cmdMaterias = new PictureButton(QStringLiteral("cmdMaterias"), QStringLiteral("&Materias"), QStringLiteral("editar"), this);
    cmdCuadro = new PictureButton(QStringLiteral("cmdCuadro"), QStringLiteral("&Cadro"), QStringLiteral("tutoria"), this);
    cmdInforme = new PictureButton(QStringLiteral("cmdInforme"), QStringLiteral("&Informe"), QStringLiteral("imprimir"), this);

    auto *left = new QVBoxLayout;
    left->setSpacing(Twips(60));
    left->addWidget(new QLabel(QStringLiteral("MATERIA"), this));
    left->addWidget(cmbMat);
    auto *matButtons = new QHBoxLayout;
    matButtons->addWidget(cmdFiltrar);
    matButtons->addWidget(cmdMaterias);
    left->addLayout(matButtons);
    left->addSpacing(Twips(240));
    left->addWidget(new QLabel(QStringLiteral("AVALIACIÓN"), this));
    left->addWidget(cmbAval);
    auto *evalButtons = new QHBoxLayout;
    evalButtons->addWidget(cmdCuadro);
    evalButtons->addWidget(cmdInforme);
    left->addLayout(evalButtons);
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
    resize(Twips(14400), Twips(8400));

    mshDatos->verticalHeader()->setMinimumSectionSize(Twips(kRowHeight));
    mshDatos->verticalHeader()->setDefaultSectionSize(Twips(kRowHeight));

    // IdEval follows the evaluation combo; empty text gives 0, otherwise the key is looked up by
    // description. The subject combo below works the same way for IdMat.
    connect(cmbAval, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        RunDb(this, [&] { IdEval = text.isEmpty() ? 0 : fCodigo(QStringLiteral("tblEvaluaciones"), QStringLiteral("Des"), QStringLiteral("Id"), text); });
    });
    connect(cmbMat, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        RunDb(this, [&] { IdMat = text.isEmpty() ? 0 : fCodigo(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Des"), QStringLiteral("Id"), text); });
    });
    connect(cmdFiltrar, &QAbstractButton::clicked, this, &frmTutoriaNotas::Filtrar);
    connect(cmdMaterias, &QAbstractButton::clicked, this, &frmTutoriaNotas::Materias);
    connect(cmdCuadro, &QAbstractButton::clicked, this, &frmTutoriaNotas::Cuadro);
    connect(cmdInforme, &QAbstractButton::clicked, this, &frmTutoriaNotas::Informe);
}

// Counts the evaluations listed in the combo, whether or not they have marks.
int frmTutoriaNotas::NumEval() const
{
    return cmbAval->count();
}

void frmTutoriaNotas::activate()
{
    // Only the first show: back from a child each handler does its own follow-up.
    if (m_opened)
        return;
    m_opened = true;
    RunDb(this, [this] {
        CargarLista(QStringLiteral("tblEvaluaciones"), QStringLiteral("Id"), QStringLiteral("Des"), cmbAval);
        CargarLista(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Id"), QStringLiteral("Des"), cmbMat);
    });
    // The first entry is selected, or none when a list is empty; the text-change handlers set
    // IdEval and IdMat from the selected text.
    cmbAval->setCurrentIndex(cmbAval->count() > 0 ? 0 : -1);
    cmbMat->setCurrentIndex(cmbMat->count() > 0 ? 0 : -1);
}

// Keys are looked up for every combo entry in order, so key i matches combo item i and grid
// evaluation column i.
void frmTutoriaNotas::Filtrar()
{
    m_mat = IdMat;
    m_evalText = cmbAval->currentText();
    m_evalKeys.clear();
    RunDb(this, [this] {
        for (int i = 0; i < cmbAval->count(); ++i)
            m_evalKeys << fCodigo(QStringLiteral("tblEvaluaciones"), QStringLiteral("Des"), QStringLiteral("Id"),
                                  cmbAval->itemText(i));
    });
    Rellenar();
}

void frmTutoriaNotas::Rellenar()
{
    Grid *g = mshDatos;
    editor()->cancel();
    g->setColumns(0);
    ResultSet students, marks;
    QString subject;
    const bool read = RunDb(this, [&] {
        students = Select(QLatin1String(kTutoredStudentsSql));
        marks = Select(QLatin1String(kSubjectMarksSql), {m_mat});
        subject = m_mat > 0 ? fDescripcion(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Id"),
                                           QStringLiteral("Des"), m_mat)
                            : QString();
    });
    // A failed read, or no tutored students, leaves the grid empty.
    if (!read || students.isEmpty())
        return;
    lblTitulo->setText(QStringLiteral("NOTAS DE ") + subject.toUpper() + QStringLiteral(". ") + m_evalText +
                       QStringLiteral(" AVALIACIÓN"));

    // The subject's marks by student and evaluation: key and mark.
    QHash<QPair<int, int>, QPair<QVariant, QVariant>> byCell;
    // Marks are keyed by (student, evaluation) from columns 1 and 2, keeping the mark's key
    // (column 0) and the mark (column 3). A repeated pair keeps the later row, since insert
    // replaces.
    for (const QVariantList &m : marks.rows)
        byCell.insert({m.at(1).toInt(), m.at(2).toInt()}, {m.at(0), m.at(3)});

    const int numEval = int(m_evalKeys.size());
    g->setUpdatesEnabled(false);
    g->setColumns(numEval + 8);
    g->setFixedColumns(5);
    // The headers put Alumno at column 5, the evaluations from column 6, and two blank picture
    // headers last; three evaluations give 11 columns.
    QStringList headers{QString(), QString(), QString(), QString(), QString(), QStringLiteral("Alumno")};
    for (int i = 0; i < numEval; ++i)
        headers << cmbAval->itemText(i);
    headers << QString() << QString();
    g->setHeaders(headers);
    for (int c = 0; c < g->columnCount(); ++c) {
        if (QTableWidgetItem *h = g->horizontalHeaderItem(c))
            h->setTextAlignment(c == kColAlumno ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // Delegates are reset from the student column onward, because an earlier fill with fewer
        // evaluations may have left the picture delegate on what is now an evaluation column.
        if (c >= kColAlumno)
            g->setItemDelegateForColumn(c, nullptr);
    }
    // One delegate is made once, with the grid as its parent, and reused by every fill.
    if (!m_picture)
        m_picture = new CentredPicture(g);
    g->setItemDelegateForColumn(kFirstEval + numEval, m_picture);
    g->setItemDelegateForColumn(kFirstEval + numEval + 1, m_picture);

    const int rows = students.size();
    g->setDataRows(rows);
    g->numberRows(4);
    g->applyZebra(kColAlumno);
    const QIcon pic1 = ActionIcon(QStringLiteral("alumnos"));
    const QIcon pic2 = ActionIcon(QStringLiteral("tutoria"));
    for (int r = 0; r < rows; ++r) {
        const int alu = students.value(r, 0).toInt();
        g->setText(r, 1, QString::number(alu));
        g->setText(r, kColAlumno, students.value(r, 1).toString());
        for (int i = 0; i < numEval; ++i) {
            const int c = kFirstEval + i;
            g->setCellAlignment(r, c, Qt::AlignCenter);
            const auto it = byCell.constFind({alu, m_evalKeys[i]});
            // A cell stays empty, apart from its centring, when there is no mark or the
            // evaluation's key lookup gave 0.
            if (it == byCell.constEnd() || m_evalKeys[i] == 0)
                continue;
            // The hidden key columns are rewritten by each mark found, so they end holding the
            // row's last mark. A filled column 0 is what doubleClicked takes as having a mark.
            g->setText(r, 0, it->first.toString());
            g->setText(r, 2, QString::number(m_evalKeys[i]));
            g->setText(r, 3, QString::number(m_mat));
            showMark(r, c, it->second);
        }
        g->setText(r, kFirstEval + numEval, QString());
        g->setText(r, kFirstEval + numEval + 1, QString());
        // The first picture shows the student icon; the second is the card that doubleClicked
        // opens.
        g->item(r, kFirstEval + numEval)->setIcon(pic1);
        g->item(r, kFirstEval + numEval + 1)->setIcon(pic2);
    }
    layoutColumns();
    g->setCurrentCellQuietly(0, kColAlumno);
    g->setUpdatesEnabled(true);
}

void frmTutoriaNotas::layoutColumns()
{
    Grid *g = mshDatos;
    if (g->columnCount() < kFirstEval + 2)
        return;
    // The evaluation count is recovered from the column count minus its eight fixed columns. The
    // four key columns are hidden with zero width. The student column takes 40% of the grid's
    // width, while each evaluation takes 6% of the window's.
    const int numEval = g->columnCount() - 8;
    for (int c = 0; c < 4; ++c)
        g->setColumnWidthTwips(c, 0);
    g->setColumnWidthTwips(4, 500);
    g->setColumnWidth(kColAlumno, int(g->width() * 0.4));
    for (int i = 0; i < numEval; ++i)
        g->setColumnWidth(kFirstEval + i, int(width() * 0.06));
    g->setColumnWidthTwips(kFirstEval + numEval, kRowHeight);
    g->setColumnWidthTwips(kFirstEval + numEval + 1, kRowHeight);
}

bool frmTutoriaNotas::editable(int row, int column) const
{
    // Only evaluation columns are editable, counted from the frozen keys, so an evaluation added
    // to the combo after the filter gets no editable column.
    return row >= 0 && row < mshDatos->rowCount() && column >= kFirstEval &&
           column < kFirstEval + int(m_evalKeys.size()) && column < mshDatos->columnCount();
}

MarkKey frmTutoriaNotas::markAt(int row, int column) const
{
    // The student comes from hidden column 1 and the evaluation from the column's offset; value
    // returns 0 for an offset outside the list. The subject is the frozen one.
    return {mshDatos->text(row, 1).toInt(), m_evalKeys.value(column - kFirstEval), m_mat};
}

QString frmTutoriaNotas::deleteQuestion(int row, int column) const
{
    // The question quotes the mark shown in the cell and the student label.
    return QStringLiteral("Eliminar a nota de ") + mshDatos->text(row, column) + QStringLiteral(" de ") +
           mshDatos->text(row, kColAlumno) + QStringLiteral("?");
}

void frmTutoriaNotas::doubleClicked(int row, int column)
{
    // The card column is the second picture column; a double click anywhere else goes to the
    // shared window.
    const int card = kFirstEval + int(m_evalKeys.size()) + 1;
    if (column != card || mshDatos->columnCount() <= card) {
        TutorMarkWindow::doubleClicked(row, column);
        return;
    }
    // Only a student with a mark of the subject shown has a card to open.
    bool hasMark = false;
    // An empty column 0 fails the number conversion, so students without a mark of this subject
    // get no card.
    mshDatos->text(row, 0).toInt(&hasMark);
    if (!hasMark)
        return;
    frmTutoriaNotasBoletin w(this);
    w.IdAlu = mshDatos->text(row, 1).toInt();
    w.Alumno = mshDatos->text(row, kColAlumno);
    // The card receives the evaluations from the combo rather than the frozen list. The grid is
    // refilled afterwards, so changes made in the card show at once.
    w.TotEval = NumEval();
    for (int i = 0; i < cmbAval->count(); ++i)
        w.Evaluaciones << cmbAval->itemText(i);
    OpenModal(this, &w);
    Rellenar();
}

void frmTutoriaNotas::Materias()
{
    QList<int> deleted;
    {
        frmTutoriaMaterias w(this);
        OpenModal(this, &w);
        deleted = w.deletedKeys();
    }
    // The list may have changed: the choice is kept by its key, else the
    // first. A subject is gone when the list deleted it, even if a subject
    // created afterwards took its key, or when its row is missing.
    const auto gone = [&deleted](int key) {
        return deleted.contains(key) ||
               !SelectValue(QStringLiteral("SELECT 1 FROM tblTutoriaMaterias WHERE Id = ?"), {key}).isValid();
    };
    const int kept = IdMat;
    bool shownGone = false;
    RunDb(this, [&] {
        QString keptText;
        if (kept > 0 && !gone(kept))
            keptText = fDescripcion(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Id"), QStringLiteral("Des"), kept);
        // The subject on screen (m_mat) is checked apart from the combo's choice (IdMat), because
        // a filter may show one subject while the combo holds another.
        shownGone = m_mat > 0 && gone(m_mat);
        // Signals are blocked while the combo is cleared and refilled, so IdMat does not change
        // mid-way; it is set explicitly from the final text below.
        cmbMat->blockSignals(true);
        cmbMat->clear();
        CargarLista(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Id"), QStringLiteral("Des"), cmbMat);
        // A null keptText means the kept subject is gone, so the first entry, or none, is
        // selected.
        const int i = keptText.isNull() ? -1 : cmbMat->findText(keptText, Qt::MatchExactly);
        cmbMat->setCurrentIndex(i >= 0 ? i : (cmbMat->count() > 0 ? 0 : -1));
        cmbMat->blockSignals(false);
        const QString text = cmbMat->currentText();
        IdMat = text.isEmpty() ? 0 : fCodigo(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Des"), QStringLiteral("Id"), text);
    });
    // Marks typed now for a deleted subject would pass to the next subject given its key.
    if (shownGone) {
        editor()->cancel();
        m_mat = 0;
        // With no columns left, editable refuses every cell, so nothing more can be typed against
        // the old key.
        mshDatos->setColumns(0);
        lblTitulo->clear();
    }
}

// The summary uses the evaluation now in the combo (IdEval), not the frozen one.
void frmTutoriaNotas::Cuadro()
{
    frmTutoriaCuadro w(this);
    w.Eval = cmbAval->currentText();
    w.IdEval = IdEval;
    OpenModal(this, &w);
}

void frmTutoriaNotas::Informe()
{
    frmInformeListado w(this);
    w.Empresa = ReportWindow::MainCaption();
    w.Tipo = QStringLiteral("TutoriaCuadro");
    w.Titulo = QStringLiteral("NOTAS DE TITORÍA. ") + cmbAval->currentText() + QStringLiteral(" AVALIACIÓN");
    // The report is filtered, in its own field-reference syntax, to the current evaluation and to
    // groups whose Tit is true; the title takes the combo's text.
    w.Filtro = QStringLiteral("{tblTutoriaNotas.IdEval} = ") + QString::number(IdEval) +
               QStringLiteral(" AND {tblGrupos.Tit} = True");
    OpenModal(this, &w);
}
