/*
 * Keeps a date set by a test; Today() otherwise reads the computer's clock.
 */
#include "data/Clock.h"

namespace {
QDate g_today;
}

QDate Today()
{
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void SetToday(const QDate &date)
{
    g_today = date;
}
