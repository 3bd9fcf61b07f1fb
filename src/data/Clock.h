#pragma once
// Today's date as the program sees it: the computer's, unless a test has set
// one (the diary's bands, a new meeting's date and the like follow it).
#include <QDate>

QDate Today();
// Sets the date Today() returns; an invalid date goes back to the computer's.
void SetToday(const QDate &date);
