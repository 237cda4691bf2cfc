// The reference texts: complete for every parameter and principle, references valid and mutual,
// every line representable in Windows-1251, and the line format read strictly.
#include "data/Reference.h"
#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The parsed texts are Windows-1251; the checks and the cases are written in UTF-8.
std::string u8(const std::string& programText) {
    return cp1251::toUtf8(programText);
}

std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

// rest is UTF-8 text from the place where a sentence might begin. One byte decides for a Latin
// capital, two for a Cyrillic one; an empty rest starts nothing.
bool startsSentence(std::string_view rest) {
    if (rest.empty())
        return false;
    // Reading past the end gives 0, so a lone lead byte matches no letter. The cast matters where
    // char is signed: the byte 0xD0 would be negative there and would not equal the constant.
    const auto byte = [&](std::size_t i) {
        return i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0;
    };
    if (byte(0) >= 'A' && byte(0) <= 'Z')
        return true;
    // А..Я are D0 90..D0 AF in UTF-8, Ё is D0 81.
    return byte(0) == 0xD0 && ((byte(1) >= 0x90 && byte(1) <= 0xAF) || byte(1) == 0x81);
}

// Sentences end with ".", "!" or "?" at the end of the text or before a blank and a capital,
// so "т. е." and "(8)." inside a sentence do not split it.
int sentenceCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '.' && text[i] != '!' && text[i] != '?')
            continue;
        // The end is tested first, so text[i + 1] exists when it is read, and substr(i + 2) is at
        // worst the empty end. In "Масса, т. е. тяжесть. Выражается" the stops after "т" and "е"
        // come before small letters and the one after "тяжесть" before a capital, so one sentence
        // is counted.
        if (i + 1 == text.size() || (text[i + 1] == ' ' && startsSentence(text.substr(i + 2))))
            ++count;
    }
    return count;
}

// " 9. Скорость" -> "Скорость"
std::string parameterName(const std::string& entry) {
    // The entry must hold ". "; the name starts two bytes after it is found, past the dot and the
    // blank.
    return entry.substr(entry.find(". ") + 2);
}

TEST(ReferenceSentences, CountsOnlyEndsBeforeACapitalOrTheEnd) {
    const struct {
        const char* text;
        int sentences;
    } cases[] = {
        {"Одно.", 1},
        {"Одно. Два.", 2},
        {"Масса, т. е. тяжесть. Выражается в тоннах (т). Все!", 3},
        {"Так же отличают объем (8).", 1},
        {"Без точки", 0},
        {"Первое. Second.", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sentenceCount(c.text), c.sentences) << c.text;
}

TEST(ParameterNotes, EachOfThe39HasItsNameADefinitionConfusionsAndPhrasings) {
    const std::vector<data::ParameterNote>& notes = data::parameterNotes();
    const std::vector<std::string> entries = text::splitLines(data::parameterListText());
    ASSERT_EQ(notes.size(), 39u);
    // n is the number as printed, from 1; notes and entries are indexed by n - 1.
    for (int n = 1; n <= 39; ++n) {
        SCOPED_TRACE("parameter " + std::to_string(n));
        const data::ParameterNote& note = notes[n - 1];
        EXPECT_EQ(u8(note.name), parameterName(entries[n - 1]));
        const int sentences = sentenceCount(u8(note.definition));
        EXPECT_TRUE(sentences >= 2 && sentences <= 4) << sentences << " sentences: " << u8(note.definition);
        EXPECT_FALSE(note.confusions.empty());
        EXPECT_TRUE(note.phrasings.size() >= 2 && note.phrasings.size() <= 3) << note.phrasings.size();
        for (const data::Confusion& c : note.confusions)
            EXPECT_EQ(sentenceCount(u8(c.explanation)), 1) << u8(c.explanation);
        for (const std::string& phrasing : note.phrasings)
            EXPECT_EQ(sentenceCount(u8(phrasing)), 1) << u8(phrasing);
        // Addresses are compared, not texts: definition(n) has to return a reference to the string
        // inside the note and not to a copy of it.
        EXPECT_EQ(&data::definition(n), &note.definition);
    }
}

TEST(ParameterNotes, EveryConfusionNamesAnotherParameterOnceAndIsMutual) {
    for (int n = 1; n <= 39; ++n) {
        // A new set for each parameter: two parameters may name the same third one, but one
        // parameter may not name it twice. insert().second is false for a number already in the
        // set.
        std::set<int> seen;
        for (const data::Confusion& c : data::confusions(n)) {
            SCOPED_TRACE("parameter " + std::to_string(n) + " -> " + std::to_string(c.parameter));
            EXPECT_TRUE(c.parameter >= 1 && c.parameter <= 39);
            EXPECT_NE(c.parameter, n);
            EXPECT_TRUE(seen.insert(c.parameter).second) << "named twice";
            // The checks above are not fatal, so a number out of range still gets here.
            // confusions() is expected to give an empty list for it, and then this check fails
            // too.
            const std::vector<data::Confusion>& back = data::confusions(c.parameter);
            EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](const data::Confusion& b) {
                return b.parameter == n;
            })) << "not named back";
        }
    }
}

TEST(PrincipleExamples, EachOfThe40HasItsNameAndThreeToFiveShortExamples) {
    const std::vector<data::PrincipleExamples>& principles = data::principleExamples();
    const std::vector<std::string> lines = text::splitLines(data::principlesText());
    ASSERT_EQ(principles.size(), 40u);
    // The position is kept from one principle to the next, so the headings have to come in
    // ascending order: the search for 2 starts at the heading of 1.
    std::size_t line = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("principle " + std::to_string(n));
        // The heading of principle n is the next line that starts with "n.".
        const std::string number = std::to_string(n) + ".";
        // The dot in number keeps "1." from matching the heading "10.".
        while (line < lines.size() && lines[line].compare(0, number.size(), number) != 0)
            ++line;
        ASSERT_LT(line, lines.size());
        // A heading may wrap onto the next line (principle 27).
        std::string title = lines[line].substr(lines[line].find_first_not_of(' ', number.size()));
        // Five blanks mark the second line of a heading. They are cut and one blank is put in, so
        // "Изменение физико-химических" and "параметров объекта:" become one title.
        if (line + 1 < lines.size() && lines[line + 1].compare(0, 5, "     ") == 0)
            title += " " + lines[line + 1].substr(5);
        const std::string name = u8(principles[n - 1].name);
        // The name has to be a prefix of the heading, which may go on after it, for example with a
        // colon.
        EXPECT_EQ(title.compare(0, name.size(), name), 0)
            << "heading \"" << title << "\", block \"" << name << '"';
        const std::vector<std::string>& examples = data::examples(n);
        EXPECT_TRUE(examples.size() >= 3 && examples.size() <= 5) << examples.size();
        for (const std::string& example : examples) {
            const int sentences = sentenceCount(u8(example));
            EXPECT_TRUE(sentences == 1 || sentences == 2) << u8(example);
        }
    }
}

TEST(ReferenceTexts, EveryLineIsRepresentableInWindows1251) {
    const struct {
        const char* resource;
        std::string_view text;
    } resources[] = {
        {"parameter_notes.txt", data::parameterNotesText()},
        {"principle_examples.txt", data::principleExamplesText()},
    };
    for (const auto& r : resources) {
        const std::vector<std::string> lines = text::splitLines(r.text);
        // These resources are UTF-8. A character that Windows-1251 lacks does not survive the way
        // there and back, so the result differs from the line.
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(cp1251::toUtf8(cp1251::fromUtf8(lines[i])) == lines[i])
                << r.resource << " line " << i + 1 << " holds a character outside Windows-1251";
    }
}

TEST(ReferenceTexts, NumbersOutsideTheSetsGiveEmptyTexts) {
    // 40 is the first number past the 39 parameters but still a valid principle, hence 41 in the
    // loop below.
    for (int n : {0, -1, 40, 1000}) {
        EXPECT_EQ(data::definition(n), "");
        EXPECT_TRUE(data::confusions(n).empty());
        EXPECT_TRUE(data::phrasings(n).empty());
    }
    for (int n : {0, 41})
        EXPECT_TRUE(data::examples(n).empty());
}

TEST(ReferenceFormat, ReadsFieldsIntoTheirBlocksAndSkipsCommentsAndEmptyLines) {
    const std::vector<data::ParameterNote> notes =
        data::parseParameterNotes(cp("# comment\n"
                                     "@ 1 Вес\n"
                                     "Определение: Одно. Два.\n"
                                     "\n"
                                     "Не путать с: 2 — вот так — и так.\n"
                                     "Формулировка: Тяжело.\n"
                                     "@ 2 Другой\n"));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(u8(notes[0].name), "Вес");
    EXPECT_EQ(u8(notes[0].definition), "Одно. Два.");
    ASSERT_EQ(notes[0].confusions.size(), 1u);
    EXPECT_EQ(notes[0].confusions[0].parameter, 2);
    // The explanation starts after the first dash; the second dash belongs to its text.
    EXPECT_EQ(u8(notes[0].confusions[0].explanation), "вот так — и так.");
    EXPECT_EQ(notes[0].phrasings, std::vector<std::string>{cp("Тяжело.")});
    EXPECT_EQ(u8(notes[1].name), "Другой");
    // The parser accepts a block without fields. That the shipped notes are complete is a matter
    // for the ParameterNotes tests.
    EXPECT_TRUE(notes[1].definition.empty());
}

TEST(ReferenceFormat, RejectsALineOutOfFormatNamingIt) {
    // The mistake has to be in the last line of each text, since the expected line number is taken
    // from the number of lines.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"field before a block", "Определение: Одно.\n"},
        {"block out of order", "@ 2 Вес\n"},
        {"block number missing", "@ Вес\n"},
        {"unknown field", "@ 1 Вес\nОпределенье: Одно.\n"},
        {"second definition", "@ 1 Вес\nОпределение: Одно.\nОпределение: Два.\n"},
        {"empty field", "@ 1 Вес\nФормулировка: \n"},
        {"confusion without number", "@ 1 Вес\nНе путать с: два — так.\n"},
        {"confusion without dash", "@ 1 Вес\nНе путать с: 2 так.\n"},
        {"confusion without explanation", "@ 1 Вес\nНе путать с: 2 — \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lastLine = "line " + std::to_string(text::splitLines(c.text).size()) + ":";
        try {
            data::parseParameterNotes(cp(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const data::ReferenceFormatError& error) {
            EXPECT_EQ(std::string(error.what()).compare(0, lastLine.size(), lastLine), 0) << error.what();
        }
    }
    // The block line is good here; it is the field of the parameter notes that the principles'
    // format does not know.
    EXPECT_THROW(data::parsePrincipleExamples(cp("@ 1 Дробление\nОпределение: Одно.\n")),
                 data::ReferenceFormatError);
}

} // namespace
