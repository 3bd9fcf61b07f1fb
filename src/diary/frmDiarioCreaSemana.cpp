#include "diary/frmDiarioCreaSemana.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Numbers.h"
#include "diary/Diary.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

frmDiarioCreaSemana::frmDiarioCreaSemana(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDiarioCreaSemana"));
    setWindowTitle(QStringLiteral("Crear semana"));
    mthFecha = new QCalendarWidget(this);
    mthFecha->setObjectName(QStringLiteral("mthFecha"));
    mthFecha->setLocale(ProgramLocale());
    mthFecha->setFirstDayOfWeek(Qt::Monday);
    mthFecha->setSelectedDate(QDate(2016, 10, 22));
    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Crear"), QStringLiteral("aceptar"), this);
    cmdAceptar->setFixedSize(Twips(1000), Twips(1000));

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Indicar un día da semana a crear"), this));
    auto *h = new QHBoxLayout;
    h->setSpacing(Twips(50));
    h->addWidget(mthFecha);
    h->addWidget(cmdAceptar, 0, Qt::AlignTop);
    v->addLayout(h);
    setFixedSize(sizeHint());
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] { Crear(); });
    // The day chosen follows the month and year shown, as in a month view
    // where scrolling moves the selection: a year typed in the year box is
    // the week "&Crear" makes.
    connect(mthFecha, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate first(year, month, 1);
        mthFecha->setSelectedDate(first.addDays(qMin(mthFecha->selectedDate().day(), first.daysInMonth()) - 1));
    });
    // Enter inside the month view (the year box above all, which lets the
    // key go on once it has taken the year, and hands the focus to the next
    // control as it hides) is the month view's: it never reaches the
    // window, where it would press "&Crear", and the focus stays there.
    OnEnter(mthFecha, [this] {
        if (!mthFecha->isAncestorOf(QApplication::focusWidget()))
            mthFecha->setFocus(Qt::OtherFocusReason);
    });
}

void frmDiarioCreaSemana::Crear()
{
    bool days = false;
    if (!RunDb(this, [&] { days = SelectValue(QStringLiteral("SELECT COUNT(*) FROM tblHorarioDias")).toInt() > 0; }))
        return;
    if (!days)
        return;
    const QDate monday = LunesDeSemana(mthFecha->selectedDate());
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    if (!AskYesNo(this, QStringLiteral("Crear la semana del ") + monday.toString(fmt) + QStringLiteral(" al ")
                            + monday.addDays(4).toString(fmt)))
        return;
    setCursor(Qt::WaitCursor);
    const bool made = RunDb(this, [&] { CrearSemanaDiario(monday); });
    unsetCursor();
    // Reported only once the whole week is committed.
    if (made)
        ShowNotice(this, QStringLiteral("SEMANA CREADA"));
}
