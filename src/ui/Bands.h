#pragma once
// The five grade bands the marking grid, the tutoring sheets and the
// statistics colour and head their columns with. Each window keeps its own
// edges (they differ on purpose); the bands, their colours and their short
// names are the same everywhere.
#include <QColor>
#include <QStringList>

// In the order of the counts tables.
enum class Band { IN = 0, SF, BE, NT, SB };
inline constexpr int kBands = 5;

QColor BandColour(Band band);
// "IN", "SF", "BE", "NT", "SB", as the column headers show them.
QStringList BandNames();
