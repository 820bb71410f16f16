/*
 * Computes the archive statistics and the file that lists them. computeStatistics walks the
 * records from last to first. For each valid draw, figuresOf derives its figures, which feed the
 * distribution tables and a semicolon line of the CSV. Statiche writes that text through a
 * FileWriter and reports write failures through Platform, but still returns the tables. chartOf
 * then lays one table out as labelled bars, with the Somma keys rebuilt from the same class bounds
 * that sommaClass uses.
 */
#include "Statistics.h"
#include "ProgramPaths.h"

#include "ArchiveFile.h"
#include "DrawTexts.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Format.h"
#include "Platform.h"

#include <bit>
#include <charconv>

namespace dvx {

namespace {

constexpr NumberSet kEvenNumbers = 0xAAAAA; // bits of 2, 4, ..., 20
constexpr int kSommaMin = 55;
constexpr int kSommaMax = 155;

int popcount(NumberSet set) {
    return std::popcount(static_cast<std::uint32_t>(set));
}

void appendInt(std::string& out, std::int64_t value) {
    char buffer[24];
    // Twenty-four chars hold any 64-bit integer, sign included, so to_chars cannot run out of
    // room.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void appendText(std::string& out, const std::string& text) {
    out += csvCell(text);
}

void appendLine(std::string& out, const Estrazione& draw, const DrawFigures& f) {
    appendInt(out, draw.concorso);
    out += ';';
    appendText(out, draw.data);
    out += ';';
    appendText(out, draw.ora);
    // Each pass takes the lowest set bit and clears it, so the numbers come out in ascending
    // order, each as two digits (bit 0 is 1, written "01").
    for (std::uint32_t bits = static_cast<std::uint32_t>(draw.numeri) & 0xFFFFFu; bits != 0;
         bits &= bits - 1) {
        const int n = std::countr_zero(bits) + 1;
        out += ';';
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
    }
    // Same order as the header's last six columns. With no valid previous draw, ripetuti is
    // written as 0 even though it is left out of the table.
    for (const int value :
         {static_cast<int>(draw.numerone), f.ripetuti, f.pari, f.dispari, f.consecutivi, f.somma}) {
        out += ';';
        appendInt(out, value);
    }
    out += "\r\n";
}

} // namespace

DrawFigures figuresOf(NumberSet numeri, NumberSet previous) {
    DrawFigures f;
    const auto bits = static_cast<std::uint32_t>(numeri) & 0xFFFFFu;
    // ripetuti relies on previous being 0 when there is no previous draw.
    f.ripetuti = popcount(numeri & previous);
    f.pari = popcount(numeri & kEvenNumbers);
    // dispari is the column size minus the even count, not a separate count.
    f.dispari = kColumnSize - f.pari;
    // Adds the position + 1 of each set bit, that is, each drawn number.
    for (std::uint32_t rest = bits; rest != 0; rest &= rest - 1) {
        f.somma += std::countr_zero(rest) + 1;
    }
    // Each step keeps only the numbers whose predecessor is also kept.
    for (std::uint32_t run = bits; run != 0; run &= run << 1) {
        // For 3, 4, 5 and 9, the set shrinks to {4, 5}, then {5}, then empty. That is three
        // passes, so consecutivi is 3.
        ++f.consecutivi;
    }
    return f;
}

int sommaClass(int somma) {
    if (somma < kSommaMin || somma > kSommaMax) {
        return 0;
    }
    // Class 1 is 55..65; above it, each class is ten wide. 66 → (66-46)/10 = 2, 75 → 2, 76 → 3,
    // and 155 → 10.
    return somma <= 65 ? 1 : (somma - 46) / 10;
}

StatisticsRun computeStatistics(const Archivio& archivio) {
    StatisticsRun run;
    auto& t = run.tables;
    // Reserves about 64 bytes per record plus the header, so appending each line rarely
    // reallocates.
    run.csv.reserve(static_cast<std::size_t>(archivio.upperBound()) * 64 + 128);
    run.csv += kStatisticsHeader;
    run.csv += "\r\n";
    // Goes from the last record down to the first, so the file lists the newest draw first.
    for (int i = archivio.upperBound(); i >= 1; --i) {
        const Estrazione& draw = archivio[i];
        if (!holdsValidDraw(draw)) {
            continue;
        }
        // The previous record counts only when it holds a valid draw itself; record 1 never has
        // one.
        const bool hasPrevious = i > 1 && holdsValidDraw(archivio[i - 1]);
        const auto f = figuresOf(draw.numeri, hasPrevious ? archivio[i - 1].numeri : 0);
        ++t.pari[static_cast<std::size_t>(f.pari)];
        ++t.dispari[static_cast<std::size_t>(f.dispari)];
        ++t.somma[static_cast<std::size_t>(sommaClass(f.somma))];
        ++t.consecutivi[static_cast<std::size_t>(f.consecutivi)];
        // Ripetuti is tallied only for draws with a valid predecessor. The other tables count
        // every valid draw.
        if (hasPrevious) {
            ++t.ripetuti[static_cast<std::size_t>(f.ripetuti)];
        }
        appendLine(run.csv, draw, f);
        for (std::uint32_t bits = static_cast<std::uint32_t>(draw.numeri) & 0xFFFFFu; bits != 0;
             bits &= bits - 1) {
            // Frequenza is indexed by number, 1..20; index 0 stays 0.
            ++t.frequenza[static_cast<std::size_t>(std::countr_zero(bits) + 1)];
        }
    }
    t.somma[0] = 0; // sums outside every class are counted nowhere
    return run;
}

std::string statisticsPath(const std::string& programFolder) {
    return ProgramPaths(programFolder).statisticsCsv();
}

StatTables Statistiche(const Archivio& archivio, const std::string& csvPath, Platform& platform,
                       FileWriter writer) {
    auto run = computeStatistics(archivio);
    // A non-zero error code from the writer means the file was not written. The tables are
    // returned either way.
    if (const auto ec = writer(csvPath, run.csv)) {
        const auto error = writeErrorOf(ec);
        // Permission denied gets its own message, asking the user to close the file.
        if (error.number == kErrPermissionDenied) {
            platform.message(kStatisticsLockedText, kStatisticsLockedTitle, Icon::Critical);
        } else {
            platform.message(errorMessage(error, "Statistiche of Form frmStatistiche"));
        }
    }
    return run.tables;
}

StatTables Statistiche(const Archivio& archivio, const std::string& csvPath, Platform& platform) {
    return Statistiche(archivio, csvPath, platform, &replaceFile);
}

StatChart chartOf(const StatTables& tables, Statistic statistic) {
    struct Shape {
        const char* name;
        const std::int32_t* table;
        int first; // key of the first bar
        int bars;
    };
    const Shape shapes[] = {
        {"Consecutivi", tables.consecutivi.data(), 1, 10},
        {"Ripetuti", tables.ripetuti.data(), 0, 11},
        {"Pari", tables.pari.data(), 0, 11},
        {"Dispari", tables.dispari.data(), 0, 11},
        {"Somma", tables.somma.data(), 1, 10},
        {"Frequenza Numeri", tables.frequenza.data(), 1, 20},
    };
    // shapes must list the statistics in Statistic's order, because the enum value picks the row.
    const auto& shape = shapes[static_cast<int>(statistic)];
    StatChart chart;
    chart.name = shape.name;
    // Reads table[first] to table[first + bars - 1]; Consecutivi and Somma start at key 1, so
    // their slot 0 is never shown.
    for (int key = shape.first; key < shape.first + shape.bars; ++key) {
        const auto value = shape.table[key];
        std::string label;
        if (statistic == Statistic::Somma) {
            // Key k >= 2 spans 10k+46 to 10k+55, as in sommaClass. Key 2 gives "066-075"; key 1
            // starts at 55, giving "055-065".
            const int lower = key == 1 ? kSommaMin : 10 * key + 46;
            label = formatPicture(lower, "000-") + formatPicture(10 * key + 55, "000");
        } else {
            label = formatPicture(key, "00");
        }
        chart.values.push_back(value);
        chart.keys.push_back(label);
        // The value is padded to six places, so the arrows line up in a fixed-width font.
        chart.labels.push_back(label + " --> " + formatPicture(value, "     0"));
    }
    return chart;
}

} // namespace dvx
