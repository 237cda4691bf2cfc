// The notes beside a cell: the readings other copies of the matrix give, and why a cell is empty.
#include "data/ConsultationRecord.h"
#include "data/EmptyCell.h"
#include "data/Lookup.h"
#include "data/SelfCheck.h"
#include "data/Variants.h"
#include "support/DataLines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The data functions work in Windows-1251 while the literals here are UTF-8, so an expected text
// must pass through this before it is compared or searched for. Unconverted Cyrillic would never
// match.
std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

// Split into lines once and shared by the tests, which matters where one of them reads 39 x 39
// cells. Callers get a const reference and cannot change the matrix for one another.
const data::LineVector& matrix() {
    static const data::LineVector lines = cp1251Lines(data::matrixText());
    return lines;
}

// The count is pinned, so adding or dropping a variant cell means changing the number here too.
// ASSERT stops the test at once when it differs.
TEST(VariantCells, HoldTheProgramsOwnReadingAndDifferInSomeSource) {
    const std::vector<data::VariantCell>& cells = data::variantCells();
    ASSERT_EQ(cells.size(), 31u);
    for (const data::VariantCell& cell : cells) {
        SCOPED_TRACE(std::to_string(cell.improving) + "/" + std::to_string(cell.worsening));
        // The variant table stores the program's own reading a second time. Comparing it with the
        // matrix keeps the two together: a change to the cell in one place alone fails here.
        EXPECT_EQ(data::cellPrinciples(data::cellText(matrix(), cell.improving, cell.worsening)),
                  cell.program);
        // Compares addresses, not contents: the lookup must return a pointer into the table that
        // variantCells() refers to. A pair entered twice would fail as well, since the lookup can
        // return just one of the two entries.
        EXPECT_EQ(data::variantCell(cell.improving, cell.worsening), &cell);
        // One differing source is enough, and a different order of the same numbers counts as a
        // difference. For 14/36 the 1973 table agrees with the program and the English copies
        // alone make it a variant.
        const bool differs = !data::differenceFrom(cell.program, cell.englishCopies).sameOrder ||
                             !data::differenceFrom(cell.program, cell.table1973).sameOrder;
        EXPECT_TRUE(differs) << "a cell that every copy reads alike is no variant";
        const std::string note = data::variantNote(cell);
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for a prefix.
        EXPECT_EQ(note.rfind(cp("Разночтения: в англоязычных копиях таблицы — "), 0), 0u) << note;
        EXPECT_NE(note.find(cp("; в таблице 1973 г. — ")), std::string::npos) << note;
    }
}

// Besides an ordinary cell, the pairs include one on the diagonal and one with the number 0, which
// is no parameter. They too get an empty note instead of a failure.
TEST(VariantCells, CellsTheCopiesAgreeOnHaveNoNote) {
    for (const auto& [improving, worsening] :
         std::vector<std::pair<int, int>>{{1, 3}, {29, 2}, {39, 39}, {0, 5}})
        EXPECT_TRUE(data::variantNote(improving, worsening).empty()) << improving << "/" << worsening;
    EXPECT_EQ(data::variantCell(1, 3), nullptr);
}

// Each kind of difference once: a principle added, one missing, one replaced, the same
// principles in another order, a slip of the publication, an empty and an unreadable cell.
TEST(VariantCells, NoteMarksThePrinciplesThatDiffer) {
    struct Case {
        int improving, worsening;
        const char* note;
    };
    // A plus marks a principle the source has and the program lacks; "без" lists those the program
    // has and the source lacks. The first row follows from a program reading of 2, 13, 28: the
    // English copies add 25, hence "2, 13, +25, 28" with nothing missing. Each source is compared
    // with the program separately, so in 4/16 both add 10, but one lacks 40 and the other 35.
    const Case cases[] = {
        {14, 36,
         "Разночтения: в англоязычных копиях таблицы — 2, 13, +25, 28; в таблице 1973 г. — те же принципы"},
        {19, 9,
         "Разночтения: в англоязычных копиях таблицы — 8, 35 (без 15); в таблице 1973 г. — те же принципы"},
        {2, 29,
         "Разночтения: в англоязычных копиях таблицы — те же принципы в порядке 10, 1, 35, 17; "
         "в таблице 1973 г. — 10, 1, 35, +27 (без 17)"},
        {28, 31,
         "Разночтения: в англоязычных копиях таблицы — те же принципы в порядке 3, 33, 39, 10; "
         "в таблице 1973 г. — 3, 3, +29, 10 (без 33, 39; 3 повторен — описка публикации)"},
        {35, 37,
         "Разночтения: в англоязычных копиях таблицы — те же принципы; в таблице 1973 г. — принципов нет"},
        {36, 39,
         "Разночтения: в англоязычных копиях таблицы — те же принципы; в таблице 1973 г. — клетка не "
         "читается"},
        {4, 16,
         "Разночтения: в англоязычных копиях таблицы — 1, +10, 35 (без 40); в таблице 1973 г. — 1, +10, 40 "
         "(без 35)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::variantNote(c.improving, c.worsening), cp(c.note))
            << c.improving << "/" << c.worsening;
}

TEST(VariantCells, DifferenceSeparatesAddedMissingAndRepeated) {
    // The first argument is the program's reading, the second a source's numbers with a flag for
    // whether they could be read. Here 29 is in the source alone, 33 and 39 are in the program
    // alone, and 10 is in both. The second 3 is reported as repeated, not as added, because the
    // program has a 3.
    const data::ReadingDifference slip = data::differenceFrom({3, 10, 33, 39}, {{3, 3, 29, 10}, true});
    EXPECT_EQ(slip.added, std::vector<int>{29});
    EXPECT_EQ(slip.missing, (std::vector<int>{33, 39}));
    EXPECT_EQ(slip.repeated, std::vector<int>{3});
    EXPECT_FALSE(slip.sameNumbers);
    // An empty list of numbers is ambiguous without the flag. Readable and empty means the source
    // gives no principles, as for 35/37 above; unreadable means nothing is known, as for 36/39,
    // and then the program's numbers must not be listed as missing.
    const data::ReadingDifference unreadable = data::differenceFrom({12, 17, 28}, {{}, false});
    EXPECT_FALSE(unreadable.readable);
    EXPECT_TRUE(unreadable.missing.empty()) << "an unreadable cell says nothing of what it lacks";
}

// The record in its text and HTML forms (copied, saved, printed) carries the note under the cell.
TEST(VariantCells, TheRecordCarriesTheNoteUnderTheCell) {
    const data::LineVector parameters = cp1251Lines(data::parameterListText());
    const data::LineVector principles = cp1251Lines(data::principlesText());
    // A fixed date keeps the record independent of the day on which the test runs.
    const data::CalendarDate date{2026, 12, 18};
    for (const data::VariantCell& cell : data::variantCells()) {
        SCOPED_TRACE(std::to_string(cell.improving) + "/" + std::to_string(cell.worsening));
        const data::Consultation record =
            data::consultationOf(parameters, matrix(), principles, cell.improving, cell.worsening);
        const std::string note = data::variantNote(cell);
        const std::string text = data::consultationText(record, date);
        const std::string cellLine =
            cp("Способы разрешения ТП: ") + data::cellNumbersText(record.cell) + "\n";
        // The blank line after the note is part of the wanted text, so the note must come directly
        // under the cell's line and end that paragraph.
        EXPECT_NE(text.find(cellLine + note + "\n\n"), std::string::npos) << cp1251::toUtf8(text);
        // The HTML form carries the same note, escaped, after a line break and as the last thing
        // in its paragraph.
        EXPECT_NE(data::consultationHtml(record, date).find("<br>\n" + data::htmlEscape(note) + "</p>"),
                  std::string::npos);
    }
    // The pair 1/3 has no variant, so its record must lack even the opening word of a note, not
    // just the numbers.
    const data::Consultation plain = data::consultationOf(parameters, matrix(), principles, 1, 3);
    EXPECT_TRUE(plain.variantNote.empty());
    EXPECT_EQ(data::consultationText(plain, date).find(cp("Разночтения")), std::string::npos);
}

// The self-check names the other copies' readings of the cell it lists, and why a moving and a
// stationary parameter of one kind make no pair.
TEST(SelfCheckCells, NameTheVariantReadingsAndTheMovingAndStationaryPair) {
    // Compares whole lines, so a report that merely contains the wanted text within a longer line
    // does not count. That is why the note below is given its closing full stop.
    const auto holds = [](const std::vector<std::string>& lines, const std::string& wanted) {
        return std::find(lines.begin(), lines.end(), wanted) != lines.end();
    };
    data::SelfCheckProblem problem;
    problem.number = 1;
    // The pair the problem expects is 14/36, a cell with a variant note. solutionReport gets no
    // answer as an argument, so this is the pair its note belongs to.
    problem.expected = {14, 36};
    problem.principles = {2};
    problem.solution = "x";
    const std::string note = data::variantNote(14, 36) + ".";
    EXPECT_TRUE(holds(data::checkReport(problem, {14, 36}), note));
    EXPECT_TRUE(holds(data::solutionReport(problem), note));
    // The expected pair is still 14/36, yet its note is absent: checkReport describes the cell of
    // the given answer, not that of the expected one.
    EXPECT_FALSE(holds(data::checkReport(problem, {14, 35}), note));
    const std::string stationary = data::emptyCellExplanation(data::EmptyCellReason::MovingAndStationary);
    EXPECT_TRUE(holds(data::checkReport(problem, {1, 2}), stationary));
    // 1 is a moving weight and 4 a stationary length. They differ in kind as well as in motion, so
    // the explanation for two parameters of one kind must not appear.
    EXPECT_FALSE(holds(data::checkReport(problem, {1, 4}), stationary));
}

TEST(EmptyCells, EachPairGetsItsReason) {
    using Reason = data::EmptyCellReason;
    struct Case {
        int improving, worsening;
        Reason reason;
    };
    // The pairs of one kind appear in both orders, such as 5/6 and 8/7, because the reason must
    // not depend on which of the two improves.
    const Case cases[] = {
        {1, 3, Reason::Filled},
        {5, 5, Reason::SameParameter},
        {1, 2, Reason::MovingAndStationary},
        {4, 3, Reason::MovingAndStationary},
        {5, 6, Reason::MovingAndStationary},
        {8, 7, Reason::MovingAndStationary},
        {15, 16, Reason::MovingAndStationary},
        {20, 19, Reason::MovingAndStationary},
        {1, 4, Reason::NoRecommendation}, // moving weight, stationary length: not of one kind
        {2, 3, Reason::NoRecommendation},
    };
    for (const Case& c : cases) {
        const std::string cell = data::cellText(matrix(), c.improving, c.worsening);
        EXPECT_EQ(data::emptyCellReason(c.improving, c.worsening, cell), c.reason)
            << c.improving << "/" << c.worsening;
    }
}

// Goes through all 1521 pairs, so a change to the matrix that fills a diagonal cell, or one
// joining the moving and stationary parameter of a kind, is noticed here.
TEST(EmptyCells, ReasonsHoldOverTheWholeMatrix) {
    for (int improving = 1; improving <= 39; ++improving)
        for (int worsening = 1; worsening <= 39; ++worsening) {
            const std::string cell = data::cellText(matrix(), improving, worsening);
            const data::EmptyCellReason reason = data::emptyCellReason(improving, worsening, cell);
            // Filled must hold exactly when the cell has text. Comparing the two truth values
            // checks both directions at once.
            EXPECT_EQ(reason == data::EmptyCellReason::Filled, !data::isEmptyCell(cell));
            if (improving == worsening || data::sameKindCounterpart(improving) == worsening) {
                EXPECT_NE(reason, data::EmptyCellReason::Filled) << improving << "/" << worsening;
            }
        }
    // A filled cell answers even for a pair that would otherwise need a reason.
    EXPECT_EQ(data::emptyCellReason(1, 2, "3-5"), data::EmptyCellReason::Filled);
}

TEST(EmptyCells, ExplanationsNameWhatToDoInstead) {
    using Reason = data::EmptyCellReason;
    // A filled cell needs no explanation, and the empty string lets a caller tell that there is
    // nothing to show.
    EXPECT_TRUE(data::emptyCellExplanation(Reason::Filled).empty());
    EXPECT_NE(data::emptyCellExplanation(Reason::SameParameter).find(cp("принципы разделения")),
              std::string::npos);
    EXPECT_NE(data::emptyCellExplanation(Reason::MovingAndStationary).find(cp("подвижного и у неподвижного")),
              std::string::npos);
    EXPECT_NE(data::emptyCellExplanation(Reason::NoRecommendation).find(cp("все 40 принципов")),
              std::string::npos);
    for (Reason reason : {Reason::SameParameter, Reason::MovingAndStationary, Reason::NoRecommendation}) {
        const std::string text = data::emptyCellExplanation(reason);
        // A question mark is what stands in for a character that Windows-1251 lacks, so finding
        // one would mean a letter was lost. The explanations themselves must therefore be worded
        // without questions.
        EXPECT_EQ(text.find('?'), std::string::npos) << "every character is one of Windows-1251";
    }
}

} // namespace
