// The reference window "Справочник" (F2): the 39 parameters with their definitions and what they
// are confused with, the 40 principles with their full texts and examples, and the page on physical
// contradictions and the separation principles; a search field over each, and a page that searches
// the parameters and the principles at once; copy, print and PDF. The numbers an article names
// other articles by are links; Back and Forward (Alt+Left, Alt+Right) go through what was opened.
// Non-modal; Esc or its close box hides it.
#pragma once

#include "data/ArticleLinks.h"
#include "data/WordForms.h"
#include "platform/Forms.h"
#include "windows/Actions.h"
#include "windows/RecordOutput.h"

#include <string>
#include <vector>

class TReferenceForm : public TForm {
public:
    // The pages as the page box lists them; kBoth lists the parameters, then the principles.
    enum Page { kParameters = 0, kPrinciples = 1, kSeparation = 2, kBoth = 3 };
    static constexpr int kPageCount = 4;

    TReferenceForm();
    ~TReferenceForm() override;
    TComboBox* PageBox;
    TEdit* SearchEdit;
    TListBox* ArticleList;
    TMemo* ArticleText;
    TStatusBar* StatusBar;
    TPopupMenu* ArticleMenu;

    // Shows the parameter's (the principle's) article on its page; a search that hides it is cleared.
    void showParameter(int number);
    void showPrinciple(int number);
    // Shows the page on physical contradictions at its first section.
    void showSeparation();

    Page page() const { return m_page; }
    // The number of the article the text field shows; 0 for none. Its kind: kParameters,
    // kPrinciples or kSeparation.
    int shownArticle() const { return m_shown.number; }
    Page shownKind() const { return m_shown.kind; }

    // Back and Forward through the articles opened: from the list, by a link, from another window.
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    // The page as it is listed, for the record's copy, print and PDF.
    bool hasRecord() const { return !m_listed.empty(); }
    outgoing::Record record() const;
    bool hasArticle() const { return m_shown.number > 0; }
    void copyArticle();

    static const std::vector<ActionRow<TReferenceForm>>& actions();

private:
    // An article in Windows-1251, and the text the search reads: its title and lines.
    struct Article {
        int number = 0;
        std::string title;
        std::vector<std::string> lines;
        std::string searchText;
        Page kind = kParameters;
        std::vector<data::ArticleLink> links;
    };
    // An article as the history holds it.
    struct Place {
        Page kind = kParameters;
        int number = 0;
        bool operator==(const Place& other) const { return kind == other.kind && number == other.number; }
    };

    void PageBoxChange(TObject* sender);
    void SearchEditChange(TObject* sender);
    void ArticleListClick(TObject* sender);
    void ArticleTextLinkClick(TObject* sender);

    void choosePage(Page page);
    // Lists the page's articles that the search finds; the one shown stays if it is listed,
    // else the first listed is shown.
    void fillList();
    void showListed(int index);
    // Marks the words of the search in the article shown.
    void markHits();
    // Shows the article on its page, or on the page of both when that page shows and holds it.
    void showArticleOf(Page kind, int number);
    // Shows what the user opened and keeps it in the history.
    void open(Page kind, int number);
    // Keeps the article shown in the history, after the place gone back to.
    void remember();
    // Keeps the splitter's place for the next session.
    void keepSplitter() const;
    void showPlace(const Place& place);
    const std::vector<Article>& articles() const { return m_articles[m_page]; }

    Page m_page = kParameters;
    std::vector<Article> m_articles[kPageCount];
    std::vector<data::SearchableTexts> m_searchable; // each page's search texts, their word forms made once
    std::vector<int> m_listed;                       // indexes into articles(), as the list shows them
    Place m_shown{kParameters, 0};
    std::vector<Place> m_history; // what was opened, oldest first
    std::size_t m_at = 0;         // the place of the history that was opened last or gone back to
};

// The stored form TREFERENCEFORM.
const FormSpec& storedFormTReferenceForm();
