#include "marks/frmGraficoRubrica.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHash>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/Database.h"
#include "data/Numbers.h"
#include "marks/RubricGrid.h"
#include "ui/CatalogRecord.h"
#include "ui/Colors.h"
#include "ui/Messages.h"

frmGraficoRubrica::frmGraficoRubrica(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmGraficoRubrica"));
    setWindowTitle(QStringLiteral("Grafico de Rúbrica"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    mscGrafico = new QChartView(new QChart, this);
    mscGrafico->setObjectName(QStringLiteral("mscGrafico"));
    mscGrafico->chart()->legend()->hide();
    // Values on the axis and on the bars with the decimal comma.
    mscGrafico->chart()->setLocale(ProgramLocale());
    mscGrafico->chart()->setLocalizeNumbers(true);
    mscGrafico->setRenderHint(QPainter::Antialiasing);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(200), Twips(200), Twips(200), Twips(800));
    v->addWidget(mscGrafico);
    resize(Twips(10000), Twips(6500));
}

void frmGraficoRubrica::activate()
{
    if (consumeEditTag())
        return;
    CargarGrafico();
}

void frmGraficoRubrica::CargarGrafico()
{
    m_labels.clear();
    m_values.clear();
    RunDb(this, [this] {
        // Each value on the scale of the maximum stored with it, in floating
        // point; a value stored with maximum 0 has no scale and is left out.
        const ResultSet rs = Select(
            QStringLiteral("SELECT tblTareasRubrica.Id, tblTareasRubrica.Num, "
                           "AVG(CAST(tblNotasRubrica.Valor AS REAL) / tblNotasRubrica.Max * 10) AS Valor10 "
                           "FROM (tblNotas INNER JOIN tblNotasRubrica ON tblNotas.Id = tblNotasRubrica.IdNota) "
                           "INNER JOIN tblTareasRubrica ON tblNotasRubrica.IdActividad = tblTareasRubrica.Id "
                           "WHERE tblNotas.IdTarea = ? AND tblNotasRubrica.Max <> 0 "
                           "GROUP BY tblTareasRubrica.Id, tblTareasRubrica.Num")
                + QLatin1String(kRubricOrder),
            {IdTarea});
        // Highest average first; equal averages keep the activities' order.
        QList<int> order(rs.size());
        std::iota(order.begin(), order.end(), 0);
        QList<double> rounded;
        for (int r = 0; r < rs.size(); ++r)
            rounded << RoundHalfEven(rs.value(r, 2).toDouble(), 2);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rounded[a] > rounded[b]; });
        const QStringList labels = Etiquetas(rs);
        for (int r : order) {
            m_labels << labels[r];
            m_values << rounded[r];
        }
    });
    PonGrafico();
}

QStringList frmGraficoRubrica::Etiquetas(const ResultSet &charted) const
{
    // The bars stand on a category axis, which keeps each text once: two
    // activities with one number (a rubric copied onto its own task) would
    // share a bar. A number that the rubric repeats therefore carries the
    // activity's row in the rubric list, where the teacher finds it.
    const ResultSet rubric = Select(QStringLiteral("SELECT tblTareasRubrica.Id, tblTareasRubrica.Num "
                                                   "FROM tblTareasRubrica WHERE tblTareasRubrica.IdTarea = ?")
                                        + QLatin1String(kRubricOrder),
                                    {IdTarea});
    QHash<qint64, int> rowOf;
    QHash<QString, int> uses;
    for (int r = 0; r < rubric.size(); ++r) {
        rowOf.insert(rubric.value(r, 0).toLongLong(), r + 1);
        ++uses[PlainText(rubric.value(r, 1))];
    }
    QStringList labels;
    for (int r = 0; r < charted.size(); ++r) {
        const QString num = PlainText(charted.value(r, 1));
        const int row = rowOf.value(charted.value(r, 0).toLongLong(), 0);
        QString label = num;
        if (uses.value(num) > 1 && row > 0)
            label += QStringLiteral(" (fila %1)").arg(row);
        // Whatever the numbers hold, no two bars share a category.
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    return labels;
}

void frmGraficoRubrica::PonGrafico()
{
    QChart *chart = mscGrafico->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *set = new QBarSet(QString());
    set->setColor(SecondColor());
    for (double v : m_values)
        set->append(v);
    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setBold(true);
    set->setLabelFont(font);
    set->setLabelColor(Qt::black);
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(m_labels);
    auto *y = new QValueAxis;
    y->setRange(0, maximoEje());
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QStringList frmGraficoRubrica::textosValores() const
{
    // The bars' labels are the chart's own text of each value.
    QStringList t;
    for (double v : m_values)
        t << mscGrafico->chart()->locale().toString(v);
    return t;
}

QColor frmGraficoRubrica::colorBarras() const
{
    const auto series = mscGrafico->chart()->series();
    if (series.isEmpty())
        return {};
    const auto sets = static_cast<QBarSeries *>(series.first())->barSets();
    return sets.isEmpty() ? QColor() : sets.first()->color();
}

double frmGraficoRubrica::maximoEje() const
{
    double top = 10;
    for (double v : m_values)
        top = std::max(top, std::ceil(v));
    return top;
}
