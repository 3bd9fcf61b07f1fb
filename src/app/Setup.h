#pragma once
// Makes a program folder and a data folder ready to run: settings files,
// the Informes, Ico and Impresion folders with the shipped files, and a first
// year database. Adds only what is missing; never overwrites a file.
#include <QDate>
#include <QString>

// The school year that contains `date`, as "2026-27" (years start in September).
QString SchoolYearName(const QDate &date);

// dataFolder is used when ruta.ini is missing (and then written to it).
bool PrepareInstallation(const QString &programFolder, const QString &dataFolder, QString *error = nullptr);

// Copies the shipped files of a resource folder (":/Informes") into a folder,
// skipping the files that already exist.
bool CopyMissingResources(const QString &resourceFolder, const QString &target, QString *error = nullptr);

// Light default colours, written when color.ini or color2.ini is missing.
inline constexpr qint64 kDefaultColor = 12648447;  // RGB(255,255,192)
inline constexpr qint64 kDefaultColor2 = 16772320; // RGB(224,236,255)
