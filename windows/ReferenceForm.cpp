#include "windows/ReferenceForm.h"

#include "data/ReferenceArticles.h"
#include "data/Separation.h"
#include "platform/Clipboard.h"
#include "text/Cp1251.h"
#include "windows/FurtherWindow.h"
#include "windows/RecordMenu.h"
#include "windows/Texts.h"

#include <algorithm>

namespace {

std::string cp(const char* utf8Text) {
    return cp1251::fromUtf8(utf8Text);
}

FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("ReferenceForm", "Справочник", 230, 180, 640, 440);
    using Row = ControlRow;
    using C = ControlClass;
    // The list keeps its width; the article's text takes what the window gains.
    form.controls = {
        Row("PageBox", C::ComboBox, 8, 8, 180, 22)
            .storedLines("Показатели\nПринципы\nФизические противоречия\n")
            .tab(0)
            .heading("Раздел"),
        Row("SearchEdit", C::Edit, 196, 8, 436, 22)
            .placeholder("Найти: слова из названий, определений и примеров")
            .heading("Поиск")
            .tab(1)
            .growsWide(),
        Row("ArticleList", C::ListBox, 8, 38, 232, 374)
            .heading("Статьи")
            .entryHeight(15)
            .colour(TColor::Window)
            .tab(2)
            .anchored(true, true, false, true),
        Row("ArticleText", C::Memo, 248, 38, 384, 374)
            .readOnlyText()
            .verticalScrollBar()
            .colour(TColor::Window)
            .heading("Статья")
            .tab(3)
            .growsWideAndTall(),
        Row("StatusBar", C::StatusBar, 0, 420, 640, 20).keepsToFoot(),
    };
    return form;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

const FormSpec& storedFormTReferenceForm() {
    static const FormSpec stored = buildStoredForm();
    return stored;
}

const std::vector<ActionRow<TReferenceForm>>& TReferenceForm::actions() {
    using texts::Text;
    static const std::vector<ActionRow<TReferenceForm>> rows = recordmenu::with<TReferenceForm>(
        {
            {"copyArticle",
             Text::CopyArticle,
             {},
             -1,
             [](const TReferenceForm& f) { return f.hasArticle(); },
             [](TReferenceForm& f) { f.copyArticle(); },
             nullptr,
             nullptr,
             false},
            {"findInReference",
             Text::Reference,
             {"Ctrl+F"},
             -1,
             nullptr,
             [](TReferenceForm& f) { f.SearchEdit->SetFocus(); },
             nullptr,
             nullptr,
             false},
        },
        recordmenu::rows<TReferenceForm>());
    return rows;
}

TReferenceForm::TReferenceForm()
    : TForm(storedFormTReferenceForm()),
      PageBox(FindControl<TComboBox>("PageBox")),
      SearchEdit(FindControl<TEdit>("SearchEdit")),
      ArticleList(FindControl<TListBox>("ArticleList")),
      ArticleText(FindControl<TMemo>("ArticleText")),
      StatusBar(FindControl<TStatusBar>("StatusBar")),
      ArticleMenu(AddPopupMenu("ArticleMenu")) {
    const std::vector<data::ReferenceArticle> separation = data::separationArticles();
    const std::vector<data::ReferenceArticle>* sources[kPageCount] = {
        &data::parameterArticles(), &data::principleArticles(), &separation};
    for (int page : {kParameters, kPrinciples, kSeparation}) {
        for (const data::ReferenceArticle& source : *sources[page]) {
            Article article{source.number, source.title, source.lines, {}};
            article.searchText = joined(article.lines);
            m_articles[page].push_back(std::move(article));
        }
        std::vector<std::string> texts;
        for (const Article& article : m_articles[page])
            texts.push_back(article.searchText);
        m_searchable.emplace_back(texts);
    }
    PageBox->OnChange = [this](TObject* sender) { PageBoxChange(sender); };
    SearchEdit->OnChange = [this](TObject* sender) { SearchEditChange(sender); };
    ArticleList->OnClick = [this](TObject* sender) { ArticleListClick(sender); };
    // The page's copy and Ctrl+C stay with the text: Ctrl+C copies what is selected there.
    actions::fillMenu(*ArticleMenu, actions(), *this, {"copyArticle", "-", "printRecord", "exportRecordPdf"});
    ArticleList->SetPopupMenu(ArticleMenu);
    ArticleText->SetPopupMenu(ArticleMenu);
    actions::bindKeys(*this, actions(), *this, nullptr, {"findInReference", "printRecord"});

    PageBox->SetItemIndex(kParameters);
    choosePage(kParameters);
}

void TReferenceForm::PageBoxChange(TObject*) {
    const int chosen = PageBox->ItemIndex();
    choosePage(chosen == kPrinciples ? kPrinciples : chosen == kSeparation ? kSeparation : kParameters);
}

void TReferenceForm::SearchEditChange(TObject*) {
    fillList();
}

void TReferenceForm::ArticleListClick(TObject*) {
    showListed(ArticleList->ItemIndex());
}

void TReferenceForm::showParameter(int number) {
    showArticleOf(kParameters, number);
    Show();
}

void TReferenceForm::showPrinciple(int number) {
    showArticleOf(kPrinciples, number);
    Show();
}

void TReferenceForm::showSeparation() {
    showArticleOf(kSeparation, 1);
    Show();
}

void TReferenceForm::showArticleOf(Page page, int number) {
    if (m_page != page) {
        PageBox->SetItemIndex(page);
        choosePage(page);
    }
    const std::vector<Article>& all = articles();
    const auto isWanted = [&](int index) { return all[static_cast<std::size_t>(index)].number == number; };
    if (std::none_of(m_listed.begin(), m_listed.end(), isWanted)) {
        SearchEdit->SetText(std::string());
        fillList();
    }
    const auto found = std::find_if(m_listed.begin(), m_listed.end(), isWanted);
    if (found != m_listed.end())
        showListed(static_cast<int>(found - m_listed.begin()));
}

void TReferenceForm::choosePage(Page page) {
    m_page = page;
    m_shown = 0;
    fillList();
}

void TReferenceForm::fillList() {
    const std::vector<Article>& all = articles();
    m_listed = m_searchable[static_cast<std::size_t>(m_page)].matching(SearchEdit->Text());

    std::vector<std::string> titles;
    int keep = -1;
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const Article& article = all[static_cast<std::size_t>(m_listed[i])];
        titles.push_back(article.title);
        if (article.number == m_shown)
            keep = static_cast<int>(i);
    }
    ArticleList->Items().Assign(titles);

    const std::string total = std::to_string(all.size());
    if (m_listed.empty())
        StatusBar->SetSimpleText(texts::text(texts::Text::NothingFound));
    else if (m_listed.size() == all.size())
        StatusBar->SetSimpleText(cp(m_page == kParameters   ? "Показателей: "
                                    : m_page == kPrinciples ? "Принципов: "
                                                            : "Разделов: ") +
                                 total);
    else
        StatusBar->SetSimpleText(texts::text(texts::Text::Found) + std::to_string(m_listed.size()) +
                                 texts::text(texts::Text::FoundOf) + total);
    showListed(m_listed.empty() ? -1 : std::max(keep, 0));
}

void TReferenceForm::showListed(int index) {
    if (index < 0 || index >= static_cast<int>(m_listed.size())) {
        m_shown = 0;
        ArticleText->Clear();
        return;
    }
    const Article& article = articles()[static_cast<std::size_t>(m_listed[static_cast<std::size_t>(index)])];
    if (ArticleList->ItemIndex() != index)
        ArticleList->SetItemIndex(index);
    if (article.number != m_shown || ArticleText->Lines().Count() == 0) {
        m_shown = article.number;
        ArticleText->Lines().Assign(article.lines);
    }
    markHits();
}

void TReferenceForm::markHits() {
    std::vector<data::WordForm> words = data::wordForms(SearchEdit->Text());
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const data::WordForm& w) { return data::isFunctionWord(w.word); }),
                words.end());
    std::vector<TTextSpan> spans;
    if (!words.empty()) {
        const TMemoStrings& lines = ArticleText->Lines();
        for (int line = 0; line < lines.Count(); ++line)
            for (const data::TextRange& hit : data::wordFormHits(lines[line], words))
                spans.push_back({line, static_cast<int>(hit.position), static_cast<int>(hit.length)});
    }
    ArticleText->SetHighlights(spans);
}

void TReferenceForm::copyArticle() {
    for (const Article& article : articles())
        if (article.number == m_shown)
            Clipboard().SetAsText(joined(article.lines));
}

outgoing::Record TReferenceForm::record() const {
    using texts::Text;
    outgoing::Record record;
    record.title = texts::text(m_page == kParameters   ? Text::ReferenceParameters
                               : m_page == kPrinciples ? Text::ReferencePrinciples
                                                       : Text::ReferenceSeparation);
    record.lines.push_back(record.title);
    for (int index : m_listed) {
        record.lines.push_back(std::string());
        for (const std::string& line : articles()[static_cast<std::size_t>(index)].lines)
            record.lines.push_back(line);
    }
    const Text file = m_page == kParameters   ? Text::ReferenceParametersFile
                      : m_page == kPrinciples ? Text::ReferencePrinciplesFile
                                              : Text::ReferenceSeparationFile;
    record.fileName = [file](std::string_view extension) {
        return texts::text(file) + "." + std::string(extension);
    };
    return record;
}
