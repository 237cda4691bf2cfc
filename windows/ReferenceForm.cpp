/*
 * Builds the reference window's articles once, then lets the page box, the search field, links and
 * other windows pick which one is shown. An article is identified by its kind and number together,
 * because parameters and principles share numbers and one page holds both. A change of page or
 * search runs through fillList, which refills m_listed and ends in showListed, the step that sets
 * m_shown and the text. History is kept apart from showing: remember() records m_shown after a
 * deliberate choice, while typing a search, Back and Forward show articles without adding entries.
 */
#include "windows/ReferenceForm.h"

#include "data/ReferenceArticles.h"
#include "data/Separation.h"
#include "platform/Clipboard.h"
#include "store/ProgramFiles.h"
#include "store/WindowPlaces.h"
#include "text/Cp1251.h"
#include "windows/FurtherWindow.h"
#include "windows/RecordMenu.h"
#include "windows/SearchParts.h"
#include "windows/Texts.h"

#include <algorithm>

namespace {

using cp1251::literal;

// The stored form, the width fitting and the kept width all find the splitter by this name.
const char* const kSplitter = "ArticleSplitter";

// The lines stored in PageBox must stay in the order of the Page enum, since the chosen index is
// cast straight to a Page. The list ends at 8 + 232 = 240 and the text starts at 248, which leaves
// 8 for the splitter.
FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("ReferenceForm", "Справочник", 230, 180, 680, 440);
    using Row = ControlRow;
    using C = ControlClass;
    // The list keeps its width, as the splitter between them leaves it; the article's text takes
    // what the window gains.
    form.controls = {
        Row("PageBox", C::ComboBox, 8, 8, 180, 22)
            .storedLines("Показатели\nПринципы\nФизические противоречия\nПоказатели и принципы\n")
            .tab(0)
            .heading("Раздел"),
        searchparts::fieldRow("SearchEdit", 196, 8, 476, 22,
                              "Найти: слова из названий, определений и примеров", "Поиск")
            .tab(1),
        searchparts::foundRow("ArticleList", 8, 38, 232, 374, "Статьи")
            .tab(2)
            .anchored(true, true, false, true),
        searchparts::readingRow("ArticleText", 248, 38, 424, 374, "Статья")
            .hangingIndent()
            .tab(3)
            .growsWideAndTall(),
        Row("StatusBar", C::StatusBar, 0, 420, 680, 20).keepsToFoot(),
    };
    // The window widens the list to its longest name; dragged, the list takes what the user gives it.
    form.splitters = {{kSplitter, "ArticleList", "ArticleText"}};
    return form;
}

// The last line gets its line feed too. The result serves both as search text and as what
// copyArticle puts on the clipboard.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

// Built on the first call and kept for the program's life, so the reference stays valid.
const FormSpec& storedFormTReferenceForm() {
    static const FormSpec stored = buildStoredForm();
    return stored;
}

const std::vector<ActionRow<TReferenceForm>>& TReferenceForm::actions() {
    using texts::Text;
    // One table serves whatever form is passed in: the lambdas capture nothing and get the form as
    // an argument. The window's own rows come first, then the shared record block.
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
             "поле поиска: слова в любой форме; раздел «Показатели и принципы» ищет сразу в обоих.",
             false},
            {"goBack",
             Text::GoBack,
             {"Alt+Left"},
             0,
             [](const TReferenceForm& f) { return f.canGoBack(); },
             [](TReferenceForm& f) { f.goBack(); },
             nullptr,
             "назад к статье, открытой раньше: из списка, по ссылке или из другого окна.",
             false},
            {"goForward",
             Text::GoForward,
             {"Alt+Right"},
             0,
             [](const TReferenceForm& f) { return f.canGoForward(); },
             [](TReferenceForm& f) { f.goForward(); },
             nullptr,
             "вперед, к статье, от которой вернулись.",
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
    // separationArticles() is held in a local because `sources` keeps its address through the loop
    // below. The three sources stand in the order of the Page values that index them.
    const std::vector<data::ReferenceArticle> separation = data::separationArticles();
    const std::vector<data::ReferenceArticle>* sources[] = {&data::parameterArticles(),
                                                            &data::principleArticles(), &separation};
    for (Page page : {kParameters, kPrinciples, kSeparation}) {
        for (const data::ReferenceArticle& source : *sources[page]) {
            Article article{source.number, source.title, source.lines, {}, page, {}};
            article.searchText = joined(article.lines);
            m_articles[page].push_back(std::move(article));
        }
    }
    // The links go by the titles as the lists show them.
    data::LinkTitles titles;
    // Titles are collected, and links worked out from them, before the combined page is made:
    // there the parameters' titles gain a prefix, and the copies must already carry their links.
    for (const Article& article : m_articles[kParameters])
        titles.parameters.push_back(article.title);
    for (const Article& article : m_articles[kPrinciples])
        titles.principles.push_back(article.title);
    for (Page page : {kParameters, kPrinciples, kSeparation})
        for (Article& article : m_articles[page])
            article.links = data::articleLinks(article.lines, titles);
    // The page of both: the parameters, each titled as one, then the principles.
    for (Page page : {kParameters, kPrinciples})
        for (Article article : m_articles[page]) {
            // `article` is a copy, so the parameters' own page keeps its plain title. The copy
            // also keeps its kind, which tells parameter 5 from principle 5 on the combined page.
            // Its search text was made earlier and does not gain the prefix.
            if (page == kParameters)
                article.title = literal("Показатель ") + article.title;
            m_articles[kBoth].push_back(std::move(article));
        }
    // The list as wide as the longest name of every page needs, up to half the window.
    std::vector<std::string> everyTitle;
    for (const std::vector<Article>& page : m_articles)
        for (const Article& article : page)
            everyTitle.push_back(article.title);
    // With a client width of 680, names needing 400 are held to 340. The max below means that
    // fitting can widen the list but not narrow it; a width kept from last time is applied
    // afterwards and so wins over both.
    const int fit = std::min(ArticleList->WidthToShow(everyTitle), Placement().clientWidth / 2);
    SetSplitterPosition(kSplitter, std::max(SplitterPosition(kSplitter), fit));
    // Where the user left it last time, held to each side's least width.
    if (const std::optional<int> kept = windowplaces::readWidth(programfiles::kReferenceSplitter))
        SetSplitterPosition(kSplitter, *kept);
    OnClose = [this](TObject*) { keepSplitter(); };
    // Built in page order, and within a page in article order, because matching() answers
    // positions that are used as indexes into m_articles. Adding or reordering articles after this
    // point would make searches show the wrong ones.
    for (const std::vector<Article>& page : m_articles) {
        std::vector<std::string> texts;
        for (const Article& article : page)
            texts.push_back(article.searchText);
        m_searchable.emplace_back(texts);
    }
    PageBox->OnChange = [this](TObject* sender) { PageBoxChange(sender); };
    SearchEdit->OnChange = [this](TObject* sender) { SearchEditChange(sender); };
    ArticleList->OnClick = [this](TObject* sender) { ArticleListClick(sender); };
    ArticleText->OnLinkClick = [this](TObject* sender) { ArticleTextLinkClick(sender); };
    // The page's copy and Ctrl+C stay with the text: Ctrl+C copies what is selected there.
    actions::fillMenu(*ArticleMenu, actions(), *this,
                      {"goBack", "goForward", "-", "copyArticle", "-", "printRecord", "exportRecordPdf"});
    ArticleList->SetPopupMenu(ArticleMenu);
    ArticleText->SetPopupMenu(ArticleMenu);
    actions::bindKeys(*this, actions(), *this, nullptr,
                      {"findInReference", "printRecord", "goBack", "goForward"});

    // The first page is filled and its first article shown, then remembered, so the history starts
    // with an entry that Back can return to.
    PageBox->SetItemIndex(kParameters);
    choosePage(kParameters);
    remember();
}

TReferenceForm::~TReferenceForm() {
    // The program ends with the window open: its splitter is kept all the same.
    if (Visible())
        keepSplitter();
}

void TReferenceForm::keepSplitter() const {
    windowplaces::keepWidth(programfiles::kReferenceSplitter, SplitterPosition(kSplitter));
}

void TReferenceForm::PageBoxChange(TObject*) {
    const int chosen = PageBox->ItemIndex();
    // An index outside the pages, such as -1 for no selection, falls back to the parameters
    // instead of being cast to a Page that would index past the arrays.
    choosePage(chosen >= 0 && chosen < kPageCount ? static_cast<Page>(chosen) : kParameters);
    remember();
}

void TReferenceForm::SearchEditChange(TObject*) {
    // Nothing is remembered here, otherwise each keystroke that changes the article shown would
    // add a step to Back. open() records the article when the user moves on from it.
    fillList();
}

void TReferenceForm::ArticleListClick(TObject*) {
    showListed(ArticleList->ItemIndex());
    remember();
}

void TReferenceForm::ArticleTextLinkClick(TObject*) {
    // The clicked index counts the spans showListed handed over, which follow the order of
    // article.links. The return after open() matters: m_shown has changed by then, so a loop
    // running on could match the new article and follow its link of the same index.
    const int index = ArticleText->ClickedLink();
    for (const Article& article : articles())
        if (article.kind == m_shown.kind && article.number == m_shown.number && index >= 0 &&
            index < static_cast<int>(article.links.size())) {
            const data::ArticleLink& link = article.links[static_cast<std::size_t>(index)];
            open(link.target == data::LinkTarget::Parameter ? kParameters : kPrinciples, link.number);
            return;
        }
}

void TReferenceForm::showParameter(int number) {
    open(kParameters, number);
    Show();
}

void TReferenceForm::showPrinciple(int number) {
    open(kPrinciples, number);
    Show();
}

void TReferenceForm::showSeparation() {
    open(kSeparation, 1);
    Show();
}

void TReferenceForm::open(Page kind, int number) {
    // The article left, as a search may have shown it, is where Back returns to.
    remember();
    // The second remember() records the destination. Opening the article already shown adds
    // nothing, as remember() skips a repeat of the current entry.
    showArticleOf(kind, number);
    remember();
}

void TReferenceForm::remember() {
    const Place here = m_shown;
    // Nothing is recorded when no article is shown, or when the current entry already is this one.
    if (here.number == 0 || (!m_history.empty() && m_history[m_at] == here))
        return;
    // Opening something after going back drops the entries ahead: with A, B, C and m_at on B,
    // showing D leaves A, B, D with m_at on D.
    if (!m_history.empty())
        m_history.resize(m_at + 1);
    m_history.push_back(here);
    m_at = m_history.size() - 1;
}

// A search may have shown another article than the one opened last: Back shows that one first.
bool TReferenceForm::canGoBack() const {
    return !m_history.empty() && (m_at > 0 || !(m_history[m_at] == m_shown));
}

bool TReferenceForm::canGoForward() const {
    // Written as a sum because size() - 1 would wrap round to a huge number for an empty history.
    return m_at + 1 < m_history.size();
}

void TReferenceForm::goBack() {
    if (!canGoBack())
        return;
    // With history P1, P9 and a search now showing P14, the first Back returns to P9 without
    // moving m_at, and the next steps to P1. The decrement cannot pass zero: when the entry equals
    // what is shown, canGoBack() has already required m_at > 0.
    if (m_history[m_at] == m_shown)
        --m_at;
    showPlace(m_history[m_at]);
}

void TReferenceForm::goForward() {
    if (!canGoForward())
        return;
    ++m_at;
    showPlace(m_history[m_at]);
}

void TReferenceForm::showPlace(const Place& place) {
    // Goes round open(), whose remember() would cut off the entries that Forward still needs.
    showArticleOf(place.kind, place.number);
}

void TReferenceForm::showArticleOf(Page kind, int number) {
    // The combined page stays up for a parameter or a principle, as it holds both; a separation
    // article makes it give way to its own page.
    const bool onBoth = m_page == kBoth && (kind == kParameters || kind == kPrinciples);
    if (m_page != kind && !onBoth) {
        PageBox->SetItemIndex(kind);
        choosePage(kind);
    }
    // Taken only after a possible page change, because articles() depends on m_page.
    const std::vector<Article>& all = articles();
    const auto isWanted = [&](int index) {
        const Article& article = all[static_cast<std::size_t>(index)];
        return article.kind == kind && article.number == number;
    };
    // The search is cleared only if it hides the wanted article, so following a link to one that
    // is still listed leaves the user's words in place.
    if (std::none_of(m_listed.begin(), m_listed.end(), isWanted)) {
        SearchEdit->SetText(std::string());
        fillList();
    }
    // A number the page does not hold is not found even now, and the article fillList() settled on
    // stays.
    const auto found = std::find_if(m_listed.begin(), m_listed.end(), isWanted);
    if (found != m_listed.end())
        showListed(static_cast<int>(found - m_listed.begin()));
}

void TReferenceForm::choosePage(Page page) {
    m_page = page;
    // Number 0 makes fillList() find nothing to keep, so a new page opens at its first listed
    // article. No article has the kind kBoth, hence the parameters' kind there.
    m_shown = {page == kBoth ? kParameters : page, 0};
    fillList();
}

void TReferenceForm::fillList() {
    const std::vector<Article>& all = articles();
    // Row i of the list box is article m_listed[i] of the page; list and vector are always
    // replaced together, and showListed() relies on that match.
    m_listed = m_searchable[static_cast<std::size_t>(m_page)].matching(SearchEdit->Text());

    std::vector<std::string> titles;
    int keep = -1;
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const Article& article = all[static_cast<std::size_t>(m_listed[i])];
        titles.push_back(article.title);
        // Kind and number are compared, not the row, since the same article moves to another row
        // as the search narrows or widens.
        if (article.kind == m_shown.kind && article.number == m_shown.number)
            keep = static_cast<int>(i);
    }
    ArticleList->Items().Assign(titles);

    // The total counts the whole page, so a search that finds 3 of 39 parameters reports both
    // numbers, while a full list gives just the page's count.
    const std::string total = std::to_string(all.size());
    if (m_listed.empty())
        StatusBar->SetSimpleText(texts::text(texts::Text::NothingFound));
    else if (m_listed.size() == all.size())
        StatusBar->SetSimpleText((m_page == kParameters   ? literal("Показателей: ").str()
                                  : m_page == kPrinciples ? literal("Принципов: ").str()
                                  : m_page == kBoth       ? literal("Показателей и принципов: ").str()
                                                          : literal("Разделов: ").str()) +
                                 total);
    else
        StatusBar->SetSimpleText(texts::text(texts::Text::Found) + std::to_string(m_listed.size()) +
                                 texts::text(texts::Text::FoundOf) + total);
    // If the article shown is still listed at row 4, row 4 is shown; if it dropped out, `keep` is
    // -1 and row 0 is taken; an empty list passes -1, which clears the text.
    showListed(m_listed.empty() ? -1 : std::max(keep, 0));
}

void TReferenceForm::showListed(int index) {
    // The article is forgotten here, so when a search that found nothing is cleared, the list
    // starts again at its first entry and not at the article read before.
    if (index < 0 || index >= static_cast<int>(m_listed.size())) {
        m_shown.number = 0;
        ArticleText->Clear();
        return;
    }
    const Article& article = articles()[static_cast<std::size_t>(m_listed[static_cast<std::size_t>(index)])];
    if (ArticleList->ItemIndex() != index)
        ArticleList->SetItemIndex(index);
    // The text is loaded again only for another article or an empty field, so typing a search that
    // keeps the article does not replace the text being read. Links follow the lines because their
    // spans are positions in that text.
    if (!(Place{article.kind, article.number} == m_shown) || ArticleText->Lines().Count() == 0) {
        m_shown = {article.kind, article.number};
        ArticleText->Lines().Assign(article.lines);
        std::vector<TTextSpan> spans;
        for (const data::ArticleLink& link : article.links)
            spans.push_back({link.line, link.start, link.length});
        ArticleText->SetLinks(spans);
    }
    // Outside the condition above, as the search words may have changed while the article stayed
    // the same.
    markHits();
}

void TReferenceForm::markHits() {
    searchparts::markHits(*ArticleText, SearchEdit->Text());
}

void TReferenceForm::copyArticle() {
    // Copies the whole article, whatever is selected in the text. With nothing shown the number is
    // 0, no article matches and the clipboard keeps its content.
    for (const Article& article : articles())
        if (Place{article.kind, article.number} == m_shown)
            Clipboard().SetAsText(joined(article.lines));
}

outgoing::Record TReferenceForm::record() const {
    using texts::Text;
    // Only the title, the lines and the file name are filled in. With html left empty,
    // printDocumentOf() prints the lines as they stand.
    outgoing::Record record;
    record.title = texts::text(m_page == kParameters   ? Text::ReferenceParameters
                               : m_page == kPrinciples ? Text::ReferencePrinciples
                               : m_page == kBoth       ? Text::ReferenceBoth
                                                       : Text::ReferenceSeparation);
    record.lines.push_back(record.title);
    // Follows m_listed, so a search narrows what is printed or exported too. An empty line goes
    // before each article, which also parts the first one from the title.
    for (int index : m_listed) {
        record.lines.push_back(std::string());
        for (const std::string& line : articles()[static_cast<std::size_t>(index)].lines)
            record.lines.push_back(line);
    }
    const Text file = m_page == kParameters   ? Text::ReferenceParametersFile
                      : m_page == kPrinciples ? Text::ReferencePrinciplesFile
                      : m_page == kBoth       ? Text::ReferenceBothFile
                                              : Text::ReferenceSeparationFile;
    // `file` is captured by value because the record, with this function in it, outlives the call.
    record.fileName = [file](std::string_view extension) {
        return texts::text(file) + "." + std::string(extension);
    };
    return record;
}
