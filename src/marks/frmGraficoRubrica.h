#pragma once
// The chart of a task's rubric: per activity with stored values, the class's
// average on a scale of 0 to 10, best activity first.
#include <QColor>
#include <QList>
#include <QStringList>

#include "data/Database.h"
#include "ui/Form.h"

class QChartView;

class frmGraficoRubrica : public Form
{
    Q_OBJECT
public:
    explicit frmGraficoRubrica(QWidget *parent = nullptr);

    // Set by the rubric window: the task to chart.
    qint32 IdTarea = 0;

    QChartView *mscGrafico;

    // What the chart shows, for tests: the activity numbers, the averages
    // (rounded to 2 decimals), the bar labels as drawn and the bar colour.
    QStringList etiquetas() const { return m_labels; }
    QList<double> valores() const { return m_values; }
    QStringList textosValores() const;
    QColor colorBarras() const;
    double maximoEje() const;

protected:
    void activate() override;

private:
    void CargarGrafico();
    void PonGrafico();
    // The category of each charted activity (rows Id, Num, ...), distinct texts.
    QStringList Etiquetas(const ResultSet &charted) const;

    QStringList m_labels;
    QList<double> m_values;
};
