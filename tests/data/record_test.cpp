// The record of a consultation and of a collection: what is copied, saved and printed.
#include "data/Collection.h"
#include "data/ConsultationRecord.h"
#include "data/Reference.h"
#include "data/ReferenceArticles.h"
#include "data/Texts.h"
#include "support/DataLines.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

// Checks the documents produced from one contradiction or from a collection of them, as plain
// text, as an HTML page and as the page prepared for printing. DataSets loads the three texts as
// Windows-1251 lines, and sets() shares one copy of them with the tests. A pair of parameter
// numbers is turned into a record or summary, which is then rendered with a fixed date. Results
// are converted back to UTF-8 before comparison with the literals here. The last tests cover the
// principle titles that these documents use.
struct DataSets {
    data::LineVector parameterList = cp1251Lines(data::parameterListText());
    data::LineVector matrix = cp1251Lines(data::matrixText());
    data::LineVector principles = cp1251Lines(data::principlesText());
};

// Built on the first call and kept for the whole run, so the three texts are converted once.
const DataSets& sets() {
    static const DataSets all;
    return all;
}

// Runs the real lookup on the real data. The order of the arguments matters: the pair 1, 3 and the
// pair 3, 1 are different contradictions.
data::Consultation consultation(int improving, int worsening) {
    return data::consultationOf(sets().parameterList, sets().matrix, sets().principles, improving, worsening);
}

// Year, month, day. Both day and month have one digit, so the printed 09.03.2026 also shows the
// zero padding and the day-first order.
const data::CalendarDate kDate{2026, 3, 9};

// Compares the whole text, so blanks, line ends and the final newline count. The cell's numbers
// are joined by commas, while the principle lines keep the indentation of the source text. The raw
// string opens directly before the first word, as a line break there would become part of the
// expected text.
TEST(ConsultationRecord, NamesTheContradictionGivesTheListedLinesThenTheProgramAndTheDate) {
    const std::string expected = R"(Что надо изменить: 1. Вес подвижного объекта
Что недопустимо ухудшается: 3. Длина подвижного объекта
Способы разрешения ТП: 8, 15, 29, 34

8.   Принцип антивеса:
  а) Компенсировать вес объекта соединением с другим
     объектом, обладающим подъемной силой.
  б) Компенсировать вес объекта взаимодействием со средой
     (преимущественно за счет использования аэро- и
     гидродинамических сил).
15.  Принцип динамичности
  а) Характеристики объекта (или внешней среды) должны
     меняться так, чтобы быть оптимальными на каждом этапе
     работы.
  б) Разделить объект на части, способные перемещаться
     относительно друг друга.
29.  Использование пневмоконструкций и гидроконструкций.
     Вместо твердых частей объекта использовать
     газообразные и жидкие: надувные и гидронаполняемые,
     воздушную подушку, гидростатические и
     гидрореактивные.
34.  Принцип отброса и регенерации частей:
  а) Выполнившая свое назначение или ставшая ненужной
     часть объекта должна быть отброшена (растворена,
     испарена и т.п.) или видоизменена
     непосредственно в ходе работы.
  б) Расходуемые части объекта должны быть восстановлены
     непосредственно в ходе работы.

TARVOSK, 09.03.2026
)";
    EXPECT_EQ(cp1251::toUtf8(data::consultationText(consultation(1, 3), kDate)), expected);
}

// The text has 4 lines before the principles (two parameters, the cell, an empty line) and 2 after
// them (an empty line, the footer). A cell with 1 and 35 lists 5 + 5 = 10 lines, so the text has
// 16.
TEST(ConsultationRecord, CellsOfOneTwoAndFourPrinciplesListEveryLineOnceInTheCellsOrder) {
    const struct {
        int improving;
        int worsening;
        const char* cellLine; // UTF-8
        int lineCount;        // as the result list shows them
    } cases[] = {
        {6, 14, "Способы разрешения ТП: 40", 2},
        {3, 21, "Способы разрешения ТП: 1, 35", 10},
        {12, 39, "Способы разрешения ТП: 10, 17, 26, 34", 37},
    };
    for (const auto& c : cases) {
        const data::Consultation record = consultation(c.improving, c.worsening);
        // Stops here on a wrong count, because the offsets below are computed from lineCount.
        ASSERT_EQ(static_cast<int>(record.lines.size()), c.lineCount) << c.improving << " " << c.worsening;
        const std::vector<std::string> text = text::splitLines(data::consultationText(record, kDate));
        EXPECT_EQ(cp1251::toUtf8(text[2]), c.cellLine);
        // Fixes the total before iterators are formed at text.begin() + 4 + lineCount, which must
        // not pass the end.
        ASSERT_EQ(static_cast<int>(text.size()), 4 + c.lineCount + 2);
        // Compares the middle part with the record's own lines: the text carries them unchanged
        // and in the same order.
        EXPECT_EQ(std::vector<std::string>(text.begin() + 4, text.begin() + 4 + c.lineCount), record.lines);
        EXPECT_EQ(text[4 + c.lineCount], "");
        EXPECT_EQ(text.back(), "TARVOSK, 09.03.2026");
    }
}

// With examples, each principle of the cell is followed by its own examples, numbered as the
// reference window numbers them, and nothing else of the record changes.
TEST(ConsultationRecord, WithExamplesEachPrincipleIsFollowedByItsOwnExamples) {
    const struct {
        int improving;
        int worsening;
    } cases[] = {{6, 14}, {1, 3}, {12, 39}, {1, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.improving) + " -> " + std::to_string(c.worsening));
        const data::Consultation record = consultation(c.improving, c.worsening);
        // Rendered without examples as the reference for the heading, the footer and the default
        // behaviour.
        const std::string plain = cp1251::toUtf8(data::consultationText(record, kDate));
        const std::string text =
            cp1251::toUtf8(data::consultationText(record, kDate, data::WithExamples::Yes));
        const std::string html =
            cp1251::toUtf8(data::consultationHtml(record, kDate, data::WithExamples::Yes));
        const std::vector<int> principles = data::cellPrinciples(record.cell);
        // With an empty list the loop below would check nothing and still pass.
        ASSERT_FALSE(principles.empty());
        // Two cursors, one in the text and one in the page. Each search starts from the previous
        // match, so the examples must come in the order of the cell and, within a principle, in
        // their own order.
        std::size_t at = 0, htmlAt = 0;
        for (int number : principles) {
            const std::vector<std::string> lines = data::principleLines(sets().principles, {number});
            // The search string joins the principle's last line to the examples title, so nothing
            // may stand between them.
            at = text.find(cp1251::toUtf8(lines.back()) + "\n     Примеры применения:\n", at);
            // Asserted because the cursor is reused: a search that starts from npos finds nothing,
            // and each later check would fail too.
            ASSERT_NE(at, std::string::npos) << "principle " << number;
            const std::vector<std::string>& examples = data::examples(number);
            ASSERT_GE(examples.size(), 3u);
            for (std::size_t i = 0; i < examples.size(); ++i) {
                const std::string example = cp1251::toUtf8(examples[i]);
                // The pattern begins and ends with a line break, so the whole line must match. The
                // cursor stays at the start of the match rather than after it, which lets the line
                // break that ends one example also begin the next.
                at = text.find("\n     " + std::to_string(i + 1) + ") " + example + "\n", at);
                EXPECT_NE(at, std::string::npos) << "principle " << number << ", example " << i + 1;
                // Looks for the example exactly as stored, with no escaping applied to the
                // expected string. An example that has to be escaped on the page would need its
                // escaped form here.
                htmlAt = html.find("<li>" + example + "</li>", htmlAt);
                EXPECT_NE(htmlAt, std::string::npos) << "principle " << number << ", example " << i + 1;
            }
        }
        // The examples come in between; the heading and the footer stay as they were.
        EXPECT_EQ(text.substr(0, text.find("\n\n") + 2), plain.substr(0, plain.find("\n\n") + 2));
        // Compares from the last empty line on, which is the part holding the program name and the
        // date.
        EXPECT_EQ(text.substr(text.rfind("\n\n")), plain.substr(plain.rfind("\n\n")));
        EXPECT_EQ(plain.find("Примеры применения"), std::string::npos);
        // Leaving out the last argument gives a page without examples, as with the text.
        EXPECT_EQ(cp1251::toUtf8(data::consultationHtml(record, kDate)).find("Примеры применения"),
                  std::string::npos);
    }
}

// The indentation stays and one line break is added, for a heading, a sub-item and a continuation
// line alike.
TEST(ConsultationRecord, SelectedLineIsTheLineAsShown) {
    for (const char* line : {"8.   Принцип антивеса:", "  а) Компенсировать вес объекта соединением с другим",
                             "     объектом, обладающим подъемной силой."})
        EXPECT_EQ(cp1251::toUtf8(data::selectedLineText(cp1251::fromUtf8(line))), std::string(line) + "\n");
}

TEST(ConsultationRecord, HtmlPageIsSelfContainedAndEscapesTheText) {
    // Filled by hand instead of from the data sets, to put <, >, & and both kinds of quotes into
    // the parameter entries and the principle lines.
    data::Consultation record;
    // The entry begins with a blank, which does not appear between the label and the number on the
    // page.
    record.improvingEntry = cp1251::fromUtf8(" 1. Вес <подвижного> объекта");
    record.worseningEntry = cp1251::fromUtf8(" 3. Длина & ширина");
    record.cell = "7-11";
    record.lines = {cp1251::fromUtf8("7.   Принцип \"матрешки\":"),
                    cp1251::fromUtf8("  а) Один 'объект' <b>внутри</b>"),
                    cp1251::fromUtf8("11.  Принцип \"заранее подложенной подушки\".")};
    const std::string html = cp1251::toUtf8(data::consultationHtml(record, kDate));
    // The parts are matched separately, so their order on the page is not checked. Neighbouring
    // literals without a comma form one part, which ties a heading to the text paragraph below it.
    // The run of blanks after the number shrinks to one in a heading, but a sub-item keeps its
    // indentation. A principle without further lines gets no text paragraph.
    for (const char* part :
         {"<!DOCTYPE html>", "<meta charset=\"utf-8\">", "<html lang=\"ru\">",
          "Что надо изменить: 1. Вес &lt;подвижного&gt; объекта",
          "Что недопустимо ухудшается: 3. Длина &amp; ширина", "Способы разрешения ТП: 7, 11",
          "<li><p class=\"heading\">7. Принцип &quot;матрешки&quot;:</p>"
          "<p class=\"text\">  а) Один &#39;объект&#39; &lt;b&gt;внутри&lt;/b&gt;</p></li>",
          "<li><p class=\"heading\">11. Принцип &quot;заранее подложенной подушки&quot;.</p></li>",
          "<footer>TARVOSK, 09.03.2026</footer>", "</html>\n"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    // Self-contained: nothing is fetched, no markup of the data's own survives.
    for (const char* absent : {"<b>", "src=", "href=", "<link", "<script"})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
}

// The HTML and printed record head each principle as the reference window titles it, the
// whole heading even where the text wraps it (27).
TEST(ConsultationRecord, EachPrincipleIsHeadedAsTheReferenceWindowTitlesIt) {
    const std::vector<data::ReferenceArticle>& articles = data::principleArticles();
    // Asserted before the loop indexes the articles with number - 1.
    ASSERT_EQ(articles.size(), 40u);
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE("principle " + std::to_string(number));
        const std::vector<std::string> lines = data::principleLines(sets().principles, {number});
        std::string heading = cp1251::toUtf8(data::principleHeading(lines));
        ASSERT_FALSE(heading.empty());
        // The article titles have no closing colon or period, so one is removed before comparing.
        // Principle 15 has neither and is compared as it is.
        if (heading.back() == ':' || heading.back() == '.')
            heading.pop_back();
        EXPECT_EQ(heading, cp1251::toUtf8(articles[static_cast<std::size_t>(number - 1)].title));
    }
    // Only the cell and the lines are filled in; the check below looks at nothing else on the
    // page.
    data::Consultation record;
    record.cell = "27";
    record.lines = data::principleLines(sets().principles, {27});
    const std::string html = cp1251::toUtf8(data::consultationHtml(record, kDate));
    // The title of 27 takes two of its five lines. Both must be joined into the heading, and the
    // text must start with the third, so no half of the title is left in the paragraph.
    EXPECT_NE(html.find("<p class=\"heading\">27. Дешевая недолговечность взамен дорогой долговечности:</p>"
                        "<p class=\"text\">     Заменить дорогой объект"),
              std::string::npos)
        << html;
}

// Paper and PDF carry the date in each page's footer, and the printer's font throughout.
TEST(ConsultationRecord, ThePrintedPageHasNoDatedFooterAndNoScreenFont) {
    // Runs the same checks on both kinds of page, since printedPage works on finished HTML and
    // does not see the record behind it.
    for (const std::string& page :
         {data::consultationHtml(consultation(1, 3), kDate),
          data::collectionHtml(data::summarizeCollection(sets().parameterList, sets().matrix,
                                                         sets().principles,
                                                         std::vector<data::Contradiction>{{1, 3}}),
                               kDate)}) {
        const std::string printed = data::printedPage(page);
        // Makes the next check meaningful: the date has to be on the page before its absence from
        // the printed version says anything.
        EXPECT_NE(page.find("09.03.2026"), std::string::npos);
        EXPECT_EQ(printed.find("09.03.2026"), std::string::npos);
        EXPECT_EQ(printed.find("font-family"), std::string::npos);
        EXPECT_EQ(printed.find("max-width"), std::string::npos);
        // The title and the closing tag must survive, so that removing the footer and the styles
        // has not cut away the rest.
        EXPECT_NE(printed.find("<h1>"), std::string::npos);
        EXPECT_NE(printed.find("</html>"), std::string::npos);
    }
}

// Both numbers are padded to two digits, so 1 and 3 give 01-03. The extension is passed without
// its period, and the name comes back in Windows-1251.
TEST(ConsultationRecord, SuggestedFileNames) {
    EXPECT_EQ(cp1251::toUtf8(data::suggestedFileName(1, 3, "txt")), "ТП 01-03.txt");
    EXPECT_EQ(cp1251::toUtf8(data::suggestedFileName(12, 39, "html")), "ТП 12-39.html");
    EXPECT_EQ(cp1251::toUtf8(data::suggestedFileName(9, 10, "pdf")), "ТП 09-10.pdf");
    EXPECT_EQ(cp1251::toUtf8(data::suggestedCollectionFileName("txt")), "Подборка ТП.txt");
}

// A type of the test's own. summarizeCollection accepts a list of these as well as a list of
// data::Contradiction, so it is not tied to one pair type.
struct Pair {
    int improving;
    int worsening;
};

TEST(CollectionRecord, PairsThenRankedTableThenEachPrinciplesTextOnce) {
    // The cells are 40, then 35, then 1 and 35. Principle 35 occurs in two pairs and ranks first;
    // 1 and 40 occur once each, both in first place, so the lower number goes ahead.
    const std::vector<Pair> pairs = {{6, 14}, {20, 14}, {3, 21}};
    const data::CollectionSummary summary =
        data::summarizeCollection(sets().parameterList, sets().matrix, sets().principles, pairs);
    // The pairs keep the order in which they were given, while the table and the texts follow the
    // ranking. The table shows titles without closing punctuation, and the texts show the lines as
    // stored. Principle 35 belongs to two pairs, yet its text appears once.
    const std::string expected = R"(Подборка противоречий

Противоречия
6 -> 14   Площадь неподвижного объекта -> Прочность   (40)
20 -> 14   Расход энергии неподвижным объектом -> Прочность   (35)
3 -> 21   Длина подвижного объекта -> Мощность   (1, 35)

Принципы по всем противоречиям
35. Изменение физико-химических параметров объекта — в 2 из 3: 20 -> 14, 3 -> 21
1. Принцип дробления — в 1 из 3: 3 -> 21
40. Применение композиционных материалов — в 1 из 3: 6 -> 14

Тексты принципов
35.  Изменение физико-химических параметров объекта:
  а) Изменить агрегатное состояние объекта.
  б) Изменить концентрацию или консистенцию.
  в) Изменить степень гибкости.
  г) Изменить температуру.
1.   Принцип дробления:
  а) Разделить объект на независимые части.
  б) Выполнить объект разборным.
  в) Увеличить степень дробления (измельчения)
     объекта.
40.  Применение композиционных материалов.
     Перейти от однородных материалов к композиционным.

TARVOSK, 09.03.2026
)";
    EXPECT_EQ(cp1251::toUtf8(data::collectionText(summary, kDate)), expected);

    const std::string html = cp1251::toUtf8(data::collectionHtml(summary, kDate));
    // The arrow between the numbers contains ">", so it is expected as -&gt; on the page.
    for (const char* part :
         {"<h1>Подборка противоречий</h1>", "<li>6 -&gt; 14   Площадь неподвижного объекта",
          "<tr><td>35</td><td>Изменение физико-химических параметров объекта</td><td>в 2 из 3</td>"
          "<td>20 -&gt; 14, 3 -&gt; 21</td></tr>",
          "<p class=\"heading\">40. Применение композиционных материалов.</p>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    // The first and the last occurrence must be the same place. The colon in the search string
    // belongs to the heading in the texts; the table's title has none and does not match.
    EXPECT_EQ(html.find("Принцип дробления:"), html.rfind("Принцип дробления:")) << "each text once";
}

// The user's problem heads the record and each note stands under its pair, escaped on the page;
// without them the record is as before.
TEST(CollectionRecord, TheProblemHeadsItAndEachNoteStandsUnderItsPair) {
    // Not const, because the problem and the note are added to the finished summary further down.
    data::CollectionSummary summary = data::summarizeCollection(
        sets().parameterList, sets().matrix, sets().principles, std::vector<Pair>{{6, 14}, {3, 21}});
    // Taken before the summary is changed, to have the record without a problem or notes for
    // comparison.
    const std::string without = cp1251::toUtf8(data::collectionText(summary, kDate));
    summary.problem = cp1251::fromUtf8("Плита <перекрытия> & балка");
    // Index 1 is the pair 3 -> 21, as the summary keeps the order of the input. The quotes in the
    // note stay plain in the text and become &quot; on the page.
    summary.pairs[1].note = cp1251::fromUtf8("если удлинить, то \"мощнее\", но тяжелее");
    const std::string text = cp1251::toUtf8(data::collectionText(summary, kDate));
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this string. It covers everything from the title to the heading of the ranking.
    EXPECT_EQ(text.rfind("Подборка противоречий\n\nЗадача\nПлита <перекрытия> & балка\n\nПротиворечия\n"
                         "6 -> 14   Площадь неподвижного объекта -> Прочность   (40)\n"
                         "3 -> 21   Длина подвижного объекта -> Мощность   (1, 35)\n"
                         "    если удлинить, то \"мощнее\", но тяжелее\n\nПринципы по всем противоречиям\n",
                         0),
              0u)
        << text;
    // From the ranking on, both texts must be identical: the problem and the note have no effect
    // on the table, the principle texts or the footer.
    EXPECT_EQ(text.substr(text.find("Принципы по всем")), without.substr(without.find("Принципы по всем")));
    EXPECT_EQ(without.find("Задача"), std::string::npos);

    const std::string html = cp1251::toUtf8(data::collectionHtml(summary, kDate));
    // The last part shows that a pair without a note closes its list item right after the cell,
    // with no line break or empty span.
    for (const char* part :
         {"<h2>Задача</h2>\n<p class=\"problem\">Плита &lt;перекрытия&gt; &amp; балка</p>\n"
          "<h2>Противоречия</h2>",
          "(1, 35)<br>\n<span class=\"note\">если удлинить, то &quot;мощнее&quot;, но "
          "тяжелее</span></li>",
          "(40)</li>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

} // namespace

namespace {

// The name is the title without number and closing punctuation; quotes inside it are kept, as in
// 11. For 27 the two heading lines are joined with a single blank.
TEST(PrincipleNames, TheHeadingsTitleWithoutItsLeadInAndAWrappedTitleJoined) {
    const struct {
        int number;
        const char* name;
    } cases[] = {
        {8, "Принцип антивеса"},
        {15, "Принцип динамичности"}, // no lead-in, and sub-items follow
        {4, "Принцип асимметрии"},
        {11, "Принцип \"заранее подложенной подушки\""},
        {27, "Дешевая недолговечность взамен дорогой долговечности"}, // the one heading that wraps
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1251::toUtf8(data::principleName(data::principleLines(sets().principles, {c.number}))),
                  c.name)
            << c.number;
    // Goes through the whole set to check how many lines the title takes. A wrong count would
    // leave part of a title in the text below it, or take text into the title.
    for (int number = 1; number <= data::kPrincipleCount; ++number)
        EXPECT_EQ(data::principleTitle(data::principleLines(sets().principles, {number})).lineCount,
                  number == 27 ? 2 : 1)
            << number;
}

} // namespace
