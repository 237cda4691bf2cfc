// The reference window "Справочник" (F2): the 39 parameters with their definitions and what they
// are confused with, and the 40 principles with their full texts and examples; a search field
// over both, copy, print and PDF. Non-modal; Esc or its close box hides it.
#pragma once

#include "platform/Forms.h"

#include <string>
#include <vector>

struct TPrintDocument;

class TReferenceForm : public TForm {
public:
    TReferenceForm();
    TComboBox* PageBox;
    TEdit* SearchEdit;
    TListBox* ArticleList;
    TMemo* ArticleText;
    TStatusBar* StatusBar;
};

// The stored form TREFERENCEFORM.
const FormSpec& storedFormTReferenceForm();

class ReferenceWindow {
public:
    enum Page { kParameters = 0, kPrinciples = 1 };

    // Made on first use, then shown again as it was left.
    void show();
    // Shows the parameter's (the principle's) article on its page; a search that hides it is cleared.
    void showParameter(int number);
    void showPrinciple(int number);

    TReferenceForm* form() const { return m_form; }
    Page page() const { return m_page; }
    // The number of the article the text field shows; 0 for none.
    int shownArticle() const { return m_shown; }

    void copyArticle();
    void printPage();
    void exportPagePdf();

private:
    // An article in Windows-1251, and the text the search reads: its title and lines.
    struct Article {
        int number = 0;
        std::string title;
        std::vector<std::string> lines;
        std::string searchText;
    };

    void build();
    void choosePage(Page page);
    // Lists the page's articles that the search finds; the one shown stays if it is listed,
    // else the first listed is shown.
    void fillList();
    void showListed(int index);
    void showArticleOf(Page page, int number);
    const std::vector<Article>& articles() const { return m_articles[m_page]; }
    TPrintDocument pageDocument() const;

    TReferenceForm* m_form = nullptr;
    Page m_page = kParameters;
    std::vector<Article> m_articles[2];
    std::vector<int> m_listed; // indexes into articles(), as the list shows them
    int m_shown = 0;
};
