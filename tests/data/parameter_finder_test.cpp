// Finding the parameter for the words of a problem: names in any form, phrasings from the
// training problems, and what is suggested for a word that matches nothing.
#include "data/ParameterFinder.h"
#include "data/Reference.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The literals in this file are UTF-8, while the finder takes and returns Windows-1251 text, so
// queries and expected phrases pass through here first.
std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

// The place of the parameter among the candidates, 0 for the first; -1 when it is not among them.
int rankOf(const std::vector<data::ParameterCandidate>& candidates, int parameter) {
    // Takes the first match, which is the best place if a parameter were listed twice.
    const auto found =
        std::find_if(candidates.begin(), candidates.end(),
                     [&](const data::ParameterCandidate& c) { return c.parameter == parameter; });
    return found == candidates.end() ? -1 : static_cast<int>(found - candidates.begin());
}

// The lower bound matters: rankOf gives -1 for a missing parameter, and that would otherwise count
// as being in the top three.
bool inTopThree(int rank) {
    return rank >= 0 && rank < 3;
}

// Each parameter's name in another case or number, as a problem's text would have it.
const char* const kNameForms[39] = {
    "веса подвижных объектов",
    "весом неподвижного объекта",
    "длины подвижного объекта",
    "длиной неподвижных объектов",
    "площади подвижного объекта",
    "площадью неподвижного объекта",
    "объема подвижного объекта",
    "объемы неподвижных объектов",
    "скорости",
    "силы",
    "напряжения или давления",
    "формы",
    "устойчивости состава объекта",
    "прочности",
    "времени действия подвижного объекта",
    "временем действия неподвижных объектов",
    "температуры",
    "освещённости",
    "расхода энергии подвижными объектами",
    "расходом энергии неподвижного объекта",
    "мощности",
    "потерь энергии",
    "потерями вещества",
    "потере информации",
    "потерь времени",
    "количеством вещества",
    "надежности",
    "точности измерений",
    "точностью изготовления",
    "внешних вредных факторов",
    "генерируемых вредных факторов",
    "удобства изготовления",
    "удобством эксплуатации",
    "удобству ремонта",
    "адаптации и универсальности",
    "сложности устройства",
    "сложностью контроля и измерений",
    "степени автоматизации",
    "производительности",
};

// Goes through both ways in: parametersNamed only has to include the parameter, while
// findParameters has to put it first and credit the name as the source. The form for 18 is spelled
// with "ё" and the listed name with "е", so the two letters must count as the same.
TEST(ParameterFinder, EachParameterIsFoundByItsNameInAnotherForm) {
    for (int parameter = 1; parameter <= 39; ++parameter) {
        const std::string query = cp(kNameForms[parameter - 1]);
        const std::vector<int> named = data::parametersNamed(query);
        EXPECT_NE(std::find(named.begin(), named.end(), parameter), named.end()) << kNameForms[parameter - 1];
        const std::vector<data::ParameterCandidate> found = data::findParameters(query);
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(found.empty()) << kNameForms[parameter - 1];
        EXPECT_EQ(found.front().parameter, parameter) << kNameForms[parameter - 1];
        EXPECT_EQ(found.front().source, data::PhraseSource::Name) << kNameForms[parameter - 1];
    }
}

// The results are compared whole, so a surplus parameter fails as much as a missing one, and the
// numbers must come in ascending order. "вес подвижных" gives 1 and not 2: both names hold the
// word for weight, but "подвижных" must not meet "неподвижного". "темп" shows that the beginning
// of a word is enough to reach 17.
TEST(ParameterFinder, NamesMatchOnlyWhenEveryWordMeetsOne) {
    const struct {
        const char* query;
        std::vector<int> found;
    } cases[] = {
        {"вес подвижных", {1}},
        {"неподвижного", {2, 4, 6, 8, 16, 20}},
        {"потерь", {22, 23, 24, 25}},
        {"надежный", {27}},
        {"темп", {17}},
        {"трения", {}},
        {"напряжение и давление", {11}},
        {"или", {11, 35}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::parametersNamed(cp(c.query)), c.found) << c.query;
}

// Feeds each phrasing back as a query and expects its own parameter first, with that very sentence
// as the phrase. The same sentence listed under two parameters would fail for one of them, as only
// one can come first. The phrasings are already in Windows-1251, so they go in without cp() and
// are converted only for the failure messages.
TEST(ParameterFinder, EachPhrasingFindsItsParameterWithThePhrasingShown) {
    for (int parameter = 1; parameter <= 39; ++parameter)
        for (const std::string& phrasing : data::phrasings(parameter)) {
            const std::vector<data::ParameterCandidate> found = data::findParameters(phrasing);
            ASSERT_FALSE(found.empty()) << cp1251::toUtf8(phrasing);
            EXPECT_EQ(found.front().parameter, parameter) << cp1251::toUtf8(phrasing);
            EXPECT_EQ(found.front().phrase, phrasing) << cp1251::toUtf8(phrasing);
        }
}

TEST(ParameterFinder, ProblemWordsRankByWhereTheyMeetAndHowRareTheyAre) {
    const std::vector<data::ParameterCandidate> found =
        data::findParameters(cp("деталь перегревается и быстро изнашивается"));
    // Fatal, since the next lines index into the vector.
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found[0].parameter, 17);
    EXPECT_EQ(found[1].parameter, 15);
    // The query has the verb in the singular and the phrase in the plural, so the match has to
    // work across word forms.
    EXPECT_EQ(found[1].phrase, cp("Шины изнашиваются за один сезон."));
    // Scores may be equal but must not rise from one candidate to the next.
    for (std::size_t i = 1; i < found.size(); ++i)
        EXPECT_GE(found[i - 1].score, found[i].score);

    EXPECT_TRUE(data::findParameters(cp("и не при чтобы")).empty()) << "function words weigh nothing";
    // A word found in none of the texts gives an empty list, not a list of candidates with zero
    // scores.
    EXPECT_TRUE(data::findParameters(cp("ххх")).empty());
}

// Two made-up parameters: the word both of them hold tells them apart less than the word one holds.
TEST(ParameterFinder, ARareWordOutweighsACommonOneAndANameOutweighsADefinition) {
    // Parameters are numbered by position from 1, so notes[0] is parameter 1 and notes[1] is
    // parameter 2. No phrasings are set, which leaves the names and definitions as the only texts
    // to match.
    std::vector<data::ParameterNote> notes(2);
    notes[0].name = cp("Шум");
    notes[0].definition = cp("Звук машины при работе.");
    notes[1].name = cp("Нагрев");
    notes[1].definition = cp("Машина греется при работе. Шум ее не касается.");
    const data::ParameterIndex index(notes);

    // "машина" meets both definitions, so both parameters are candidates; "греется" occurs only in
    // the second and puts it first.
    const std::vector<data::ParameterCandidate> common = index.find(cp("машина греется"));
    ASSERT_EQ(common.size(), 2u);
    EXPECT_EQ(common[0].parameter, 2);
    // The phrase is the one sentence that matched, not the whole definition, which has two.
    EXPECT_EQ(common[0].phrase, cp("Машина греется при работе."));
    EXPECT_EQ(common[0].source, data::PhraseSource::Definition);

    // The word is the name of parameter 1 and also occurs in the definition of parameter 2, so the
    // only thing that separates the two is where it was met.
    const std::vector<data::ParameterCandidate> named = index.find(cp("шума"));
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].parameter, 1);
    EXPECT_EQ(named[0].source, data::PhraseSource::Name);
    // Strictly greater, so the order comes from the source of the match and not from how ties are
    // broken.
    EXPECT_GT(named[0].score, named[1].score);
}

// The weights are written out in the source; each must be the value the formula gives.
TEST(ParameterFinder, AWordWeighsTheLogarithmOfHowRareItIsAmongTheParameters) {
    for (int met = 1; met <= 39; ++met)
        EXPECT_EQ(data::wordWeight(met), std::log(1.0 + 39.0 / met)) << met;
    // A word met nowhere is a case of its own, since the formula would divide by zero and give
    // infinity.
    EXPECT_EQ(data::wordWeight(0), 0.0);
}

// Covers a dropped letter, a wrong letter and two wrong letters in one word. "автаматизации"
// reaches 38 through the second word of its name, so the comparison is made with each word and not
// with the name as a whole. "вез" is equally close to the first word of names 1 and 2, and both
// are returned.
TEST(ParameterFinder, WhatMatchesNothingGetsTheClosestNames) {
    const struct {
        const char* query;
        std::vector<int> suggested;
    } cases[] = {
        {"надежнсть", {27}},
        {"скорасть", {9}},
        {"прочнось", {14}},
        {"тимпиратура", {17}},
        {"автаматизации", {38}},
        {"вез", {1, 2}},
        {"ххх", {}},
        {"и", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::closestParameters(cp(c.query)), c.suggested) << c.query;

    EXPECT_EQ(data::suggestionText({27}), cp("Возможно, имелось в виду: 27. Надежность"));
    EXPECT_EQ(data::suggestionText({1, 2}),
              cp("Возможно, имелось в виду: 1. Вес подвижного объекта, 2. Вес неподвижного объекта"));
    EXPECT_EQ(data::suggestionText({}), "");
    // Numbers outside 1 to 39 are dropped, and when none is left the introductory words go too, so
    // a caller can test for the empty string.
    EXPECT_EQ(data::suggestionText({0, 40}), "");
}

// The sides of each training problem's contradiction as the problem words them: the expected
// parameter is the answer's, `also` what the answers accept besides.
struct ProblemPhrasing {
    int problem;
    const char* phrase;
    int expected;
    // Empty when the expected parameter is the only one accepted.
    std::vector<int> also;
};

// Two rows for each of the 18 problems, one per side of the contradiction, 36 in all. The floors
// in the test below are counts and not shares, so adding or removing rows means setting them
// again.
const ProblemPhrasing kProblemPhrasings[] = {
    {1, "поднять скорость вращения заготовки и подачу резца", 9, {39}},
    {1, "инструмент приходится менять в несколько раз чаще, не сокращая срок службы резца", 15, {}},
    {2, "перекрыть пролет шириной сорок метров без промежуточных колонн", 4, {14}},
    {2, "чем тяжелее балка, тем мощнее требуются стены и фундамент", 2, {}},
    {3, "загружать в машину больше леса за один рейс", 26, {1}},
    {3, "колеса глубоко продавливают мягкий грунт, а дорога становится непроезжей", 31, {11}},
    {4, "получать больше продукта за час", 39, {17}},
    {4, "растет доля побочных смол, а опасность неуправляемого разогрева становится недопустимой", 31, {27}},
    {5, "как продлить время работы рации", 15, {19}},
    {5, "каждый лишний грамм утомляет человека, не увеличивая массу рации", 1, {}},
    {6, "чем длиннее штанга, тем шире полоса за один проход", 3, {39}},
    {6, "длинная штанга раскачивается, не теряя устойчивости штанги", 13, {1}},
    {7, "как увеличить силу всасывания", 10, {21}},
    {7, "вместе с тягой растет шум", 31, {}},
    {8, "должно быть большое крыло, которое создает подъемную силу", 5, {}},
    {8,
     "большое крыло испытывает значительное сопротивление воздуха, и самолет сжигает лишнее топливо",
     22,
     {19}},
    {9, "чтобы лед не повредил борт, обшивку делают толще", 14, {30}},
    {9, "толстая обшивка увеличивает массу корпуса и осадку судна", 1, {}},
    {10, "поднять тактовую частоту процессора, чтобы робот быстрее обрабатывал сигналы", 9, {39}},
    {10, "микросхема выделяет намного больше тепла и перегревается", 17, {31}},
    {11, "сковороды, которые быстро нагреваются и не заставляют долго ждать", 25, {9, 17}},
    {11, "тонкое дно коробится, как получить нагрев без деформации дна", 12, {}},
    {12, "сделать окна как можно больше, чтобы в квартирах было светло", 6, {18}},
    {12, "через стекло тепло уходит гораздо быстрее, чем через стену", 22, {}},
    {13, "чтобы отверстия располагались точнее", 29, {}},
    {13, "установка одной детали занимает несколько минут, и все это время станок простаивает", 25, {39}},
    {14, "трактору нужно хорошее сцепление колес с землей", 10, {}},
    {14, "трактор сильно уплотняет почву, и урожай падает", 31, {11}},
    {15, "чтобы задерживать самые мелкие частицы", 30, {}},
    {15, "падает расход, не снижая производительности станции", 39, {11}},
    {16, "нужна как можно более легкая рама велосипеда", 1, {}},
    {16, "тонкостенная рама хуже переносит удары, у сварных швов появляются трещины", 14, {}},
    {17, "снизить потребление электроэнергии, уменьшить потери холода", 22, {}},
    {17, "толстые стенки отнимают полезный объем камеры", 8, {}},
    {18, "как увеличить вылет стрелы", 3, {}},
    {18, "кран стремится опрокинуться", 13, {}},
};

// Not a target but a floor a little below the figures as the ranking stands (room for edits
// to the reference texts), so that a change that ranks much worse is seen. The figures are
// printed for the README.
TEST(ParameterFinder, TrainingProblemsRankTheAnswersParameterHighOftenEnough) {
    // The first two counters look at the expected parameter alone, the other two at the best
    // placed of all accepted ones.
    int first = 0, topThree = 0, acceptedFirst = 0, acceptedTopThree = 0;
    for (const ProblemPhrasing& row : kProblemPhrasings) {
        const std::vector<data::ParameterCandidate> found = data::findParameters(cp(row.phrase));
        const int rank = rankOf(found, row.expected);
        // Starting from the expected parameter's rank keeps the accepted counts from falling below
        // the strict ones.
        int bestAccepted = rank;
        for (int other : row.also) {
            const int r = rankOf(found, other);
            // A rank of -1 must not win as the smallest number. With the expected parameter
            // missing and others at 4, -1 and 2, the value goes from -1 to 4, stays at 4 and ends
            // at 2.
            if (r >= 0 && (bestAccepted < 0 || r < bestAccepted))
                bestAccepted = r;
        }
        // The comparison adds 1 when true and 0 when false.
        first += rank == 0;
        topThree += inTopThree(rank);
        acceptedFirst += bestAccepted == 0;
        acceptedTopThree += inTopThree(bestAccepted);
    }
    const int rows = static_cast<int>(std::size(kProblemPhrasings));
    std::printf("training problems: %d phrasings, the answer's parameter first %d, in the top 3 %d; "
                "an accepted one first %d, in the top 3 %d\n",
                rows, first, topThree, acceptedFirst, acceptedTopThree);
    // Out of 36 rows: at least 9 in first place and 17 in the top three, or 21 in the top three
    // when the other accepted parameters count as well.
    EXPECT_GE(first, 9);
    EXPECT_GE(topThree, 17);
    EXPECT_GE(acceptedTopThree, 21);
}

// Each phrasing of the reference, with that phrasing left out of the index: how the rest of
// the texts find a problem they have not seen.
TEST(ParameterFinder, PhrasingsLeftOutOfTheIndexStillRankTheirParameterOftenEnough) {
    int rows = 0, first = 0, topThree = 0;
    for (int parameter = 1; parameter <= 39; ++parameter) {
        // The count comes from data::phrasings and k then indexes the list in the notes, so both
        // have to hold the same phrasings for a parameter.
        const std::size_t count = data::phrasings(parameter).size();
        for (std::size_t k = 0; k < count; ++k) {
            // A fresh copy for each phrasing, so that only one is missing at a time and the erase
            // below does not touch the shared reference.
            std::vector<data::ParameterNote> notes = data::parameterNotes();
            std::vector<std::string>& phrasings = notes[static_cast<std::size_t>(parameter - 1)].phrasings;
            // Has to be a copy: after the erase, a reference to this element would no longer name
            // the removed phrasing.
            const std::string query = phrasings[k];
            phrasings.erase(phrasings.begin() + static_cast<std::ptrdiff_t>(k));
            // The index is rebuilt from the shortened notes, so the word counts behind the weights
            // leave the phrasing out too. The parameter's name, definition and other phrasings
            // remain for the query to meet.
            const int rank = rankOf(data::ParameterIndex(notes).find(query), parameter);
            ++rows;
            first += rank == 0;
            topThree += inTopThree(rank);
        }
    }
    std::printf("phrasings left out: %d, their parameter first %d, in the top 3 %d\n", rows, first, topThree);
    // These floors are counts as well, so they depend on how many phrasings the reference holds.
    EXPECT_GE(first, 19);
    EXPECT_GE(topThree, 36);
}

} // namespace
