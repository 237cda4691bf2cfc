// The reference window "Справочник" (F2): the 39 parameters with their definitions and what they
// are confused with, the 40 principles with their full texts and examples, and the page on physical
// contradictions and the separation principles; a search field over each, copy, print and PDF.
// Non-modal; Esc or its close box hides it.
#pragma once

#include "data/WordForms.h"
#include "platform/Forms.h"
#include "windows/Actions.h"
#include "windows/RecordOutput.h"

#include <string>
#include <vector>

class TReferenceForm : public TForm {
public:
    enum Page { kParameters = 0, kPrinciples = 1, kSeparation = 2 };
    static constexpr int kPageCount = 3;

    TReferenceForm();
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
    // The number of the article the text field shows; 0 for none.
    int shownArticle() const { return m_shown; }

    // The page as it is listed, for the record's copy, print and PDF.
    bool hasRecord() const { return !m_listed.empty(); }
    outgoing::Record record() const;
    bool hasArticle() const { return m_shown > 0; }
    void copyArticle();

    static const std::vector<ActionRow<TReferenceForm>>& actions();

private:
    // An article in Windows-1251, and the text the search reads: its title and lines.
    struct Article {
        int number = 0;
        std::string title;
        std::vector<std::string> lines;
        std::string searchText;
    };

    void PageBoxChange(TObject* sender);
    void SearchEditChange(TObject* sender);
    void ArticleListClick(TObject* sender);

    void choosePage(Page page);
    // Lists the page's articles that the search finds; the one shown stays if it is listed,
    // else the first listed is shown.
    void fillList();
    void showListed(int index);
    // Marks the words of the search in the article shown.
    void markHits();
    void showArticleOf(Page page, int number);
    const std::vector<Article>& articles() const { return m_articles[m_page]; }

    Page m_page = kParameters;
    std::vector<Article> m_articles[kPageCount];
    std::vector<data::SearchableTexts> m_searchable; // each page's search texts, their word forms made once
    std::vector<int> m_listed;                       // indexes into articles(), as the list shows them
    int m_shown = 0;
};

// The stored form TREFERENCEFORM.
const FormSpec& storedFormTReferenceForm();
