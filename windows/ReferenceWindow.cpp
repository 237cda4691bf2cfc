/*
 * Builds the reference window on first use and keeps its list, text and status bar in step with
 * the chosen page and the search. The articles are converted once; after that a page change or
 * typing runs fillList, which rebuilds m_listed and hands a row to showListed, the one place that
 * writes an article to the text field. m_listed maps list rows to articles of the current page,
 * and m_shown holds the number of the article on view. Copying takes the shown article, while
 * printing and PDF take the whole list as the search left it.
 */
#include "windows/ReferenceWindow.h"

#include "data/ReferenceArticles.h"
#include "data/TextSearch.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "text/Cp1251.h"

#include <algorithm>

namespace {

std::string cp(const char* utf8Text) {
    return cp1251::fromUtf8(utf8Text);
}

// Positions are for the 640 by 440 client area. The anchors go left, top, right, bottom: the
// search field widens with the window, the list grows taller and the article text does both.
FormSpec buildStoredForm() {
    FormSpec form;
    form.name = "ReferenceForm";
    form.caption = "Справочник";
    form.left = 230, form.top = 180;
    form.clientWidth = 640, form.clientHeight = 440;
    form.font = {11, TColor::WindowText};
    form.sizeable = true;
    form.closeOnEscape = true;
    const auto control = [&](const char* name, ControlClass kind, int left, int top, int width,
                             int height) -> ControlSpec& {
        return addControl(form, name, kind, left, top, width, height);
    };
    ControlSpec& page = control("PageBox", ControlClass::ComboBox, 8, 8, 180, 22);
    // The order has to match the Page enum, since the row index is compared with it: row 0 is
    // kParameters and row 1 is kPrinciples.
    page.lines = "Показатели\nПриёмы\n";
    page.accessibleName = "Раздел";
    ControlSpec& search = control("SearchEdit", ControlClass::Edit, 196, 8, 436, 22);
    search.textHint = "Найти: слова из названий, определений и примеров";
    search.accessibleName = "Поиск";
    search.anchors = {true, true, true, false};
    ControlSpec& list = control("ArticleList", ControlClass::ListBox, 8, 38, 232, 374);
    list.accessibleName = "Статьи";
    list.itemHeight = 15;
    list.color = TColor::Window;
    list.anchors = {true, true, false, true};
    ControlSpec& text = control("ArticleText", ControlClass::Memo, 248, 38, 384, 374);
    text.readOnly = true;
    text.scrollBars = TScrollStyle::Vertical;
    text.color = TColor::Window;
    text.accessibleName = "Статья";
    text.anchors = {true, true, true, true};
    ControlSpec& status = control("StatusBar", ControlClass::StatusBar, 0, 420, 640, 20);
    status.tabOrder = -1;
    status.anchors = {true, false, true, true};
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
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const FormSpec stored = buildStoredForm();
    return stored;
}

TReferenceForm::TReferenceForm()
    : TForm(storedFormTReferenceForm()),
      PageBox(FindControl<TComboBox>("PageBox")),
      SearchEdit(FindControl<TEdit>("SearchEdit")),
      ArticleList(FindControl<TListBox>("ArticleList")),
      ArticleText(FindControl<TMemo>("ArticleText")),
      StatusBar(FindControl<TStatusBar>("StatusBar")) {}

void ReferenceWindow::build() {
    // Each public way to show the window calls build first, so a second call must do nothing: it
    // would append all the articles again and make another form.
    if (m_form)
        return;
    const std::vector<data::ReferenceArticle>* sources[2] = {&data::parameterArticles(),
                                                             &data::principleArticles()};
    // The enum values index both sources and m_articles, so the order in sources must be that of
    // Page.
    for (int page : {kParameters, kPrinciples}) {
        for (const data::ReferenceArticle& source : *sources[page]) {
            Article article{source.number, cp1251::fromUtf8(source.title), {}, {}};
            for (const data::Utf8& line : source.lines)
                article.lines.push_back(cp1251::fromUtf8(line));
            article.searchText = joined(article.lines);
            m_articles[page].push_back(std::move(article));
        }
    }
    // CreateForm fills m_form, so the handlers can only be attached after it. It comes after the
    // articles are loaded, which the first fillList needs.
    Application->CreateForm(m_form);
    m_form->PageBox->OnChange = [this](TObject*) {
        // Any row but the second, including -1 for no selection, gives the parameters page.
        choosePage(m_form->PageBox->ItemIndex() == kPrinciples ? kPrinciples : kParameters);
    };
    m_form->SearchEdit->OnChange = [this](TObject*) { fillList(); };
    m_form->ArticleList->OnClick = [this](TObject*) { showListed(m_form->ArticleList->ItemIndex()); };

    TPopupMenu* menu = m_form->AddPopupMenu("ArticleMenu");
    TMenuItem* copy = menu->Add(cp("Копировать статью"), [this](TObject*) { copyArticle(); });
    menu->AddSeparator();
    TMenuItem* print = menu->Add(cp("Печать…"), [this](TObject*) { printPage(); }, "Ctrl+P");
    TMenuItem* pdf = menu->Add(cp("Экспорт в PDF…"), [this](TObject*) { exportPagePdf(); });
    copy->SetName("copyArticle");
    print->SetName("printReference");
    pdf->SetName("exportReferencePdf");
    // The states are worked out each time the menu opens, as the search and the page may have
    // changed since.
    menu->OnPopup = [this, copy, print, pdf](TObject*) {
        copy->SetEnabled(m_shown > 0);
        print->SetEnabled(!m_listed.empty());
        pdf->SetEnabled(!m_listed.empty());
    };
    m_form->ArticleList->SetPopupMenu(menu);
    m_form->ArticleText->SetPopupMenu(menu);
    m_form->AddShortCut("Ctrl+F", [this](TObject*) { m_form->SearchEdit->SetFocus(); });

    m_form->PageBox->SetItemIndex(kParameters);
    // Called directly, so the first list is filled without relying on the box to report its new
    // row.
    choosePage(kParameters);
}

void ReferenceWindow::show() {
    build();
    m_form->Show();
}

void ReferenceWindow::showParameter(int number) {
    build();
    showArticleOf(kParameters, number);
    m_form->Show();
}

void ReferenceWindow::showPrinciple(int number) {
    build();
    showArticleOf(kPrinciples, number);
    m_form->Show();
}

void ReferenceWindow::showArticleOf(Page page, int number) {
    // On a change of page the box is set as well as the page, so that both name the same one. With
    // the page already right, the list and the search stay as they are.
    if (m_page != page) {
        m_form->PageBox->SetItemIndex(page);
        choosePage(page);
    }
    const std::vector<Article>& all = articles();
    const auto isWanted = [&](int index) { return all[static_cast<std::size_t>(index)].number == number; };
    // The search text is given up only when it hides the wanted article. If principle 5 is already
    // among the rows found, the user's search stays.
    if (std::none_of(m_listed.begin(), m_listed.end(), isWanted)) {
        m_form->SearchEdit->SetText(std::string());
        fillList();
    }
    // The position in m_listed is the list row. A number that no article has leaves the selection
    // that fillList or the user made.
    const auto found = std::find_if(m_listed.begin(), m_listed.end(), isWanted);
    if (found != m_listed.end())
        showListed(static_cast<int>(found - m_listed.begin()));
}

void ReferenceWindow::choosePage(Page page) {
    m_page = page;
    // Both pages count from their own first number, so parameter 9 and principle 9 would pass for
    // the same article: without this reset fillList would keep it and showListed would leave the
    // old page's text in place.
    m_shown = 0;
    fillList();
}

void ReferenceWindow::fillList() {
    const std::vector<Article>& all = articles();
    std::vector<std::string> texts;
    for (const Article& article : all)
        texts.push_back(article.searchText);
    // The texts are in the order of all, so the indexes found are also indexes into articles().
    m_listed = data::textsMatching(texts, m_form->SearchEdit->Text());

    std::vector<std::string> titles;
    // The row at which the shown article comes up again, or -1. With m_listed {2, 8, 20} and the
    // article at index 8 on view, keep becomes 1.
    int keep = -1;
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const Article& article = all[static_cast<std::size_t>(m_listed[i])];
        titles.push_back(article.title);
        if (article.number == m_shown)
            keep = static_cast<int>(i);
    }
    // Title i belongs to m_listed[i]; showListed depends on the two having the same order.
    m_form->ArticleList->Items().Assign(titles);

    const std::string total = std::to_string(all.size());
    if (m_listed.empty())
        m_form->StatusBar->SetSimpleText(cp("Ничего не найдено"));
    else if (m_listed.size() == all.size())
        m_form->StatusBar->SetSimpleText(cp(m_page == kParameters ? "Показателей: " : "Приёмов: ") + total);
    else
        m_form->StatusBar->SetSimpleText(cp("Найдено: ") + std::to_string(m_listed.size()) + cp(" из ") +
                                         total);
    // When the shown article has dropped out, max turns -1 into row 0, the first one found. An
    // empty list passes -1, which clears the text.
    showListed(m_listed.empty() ? -1 : std::max(keep, 0));
}

void ReferenceWindow::showListed(int index) {
    // Takes a list row, not an article number. A click with no row selected or a search without
    // results ends here, and m_shown goes to 0 so that nothing is left to copy.
    if (index < 0 || index >= static_cast<int>(m_listed.size())) {
        m_shown = 0;
        m_form->ArticleText->Clear();
        return;
    }
    const Article& article = articles()[static_cast<std::size_t>(m_listed[static_cast<std::size_t>(index)])];
    if (m_form->ArticleList->ItemIndex() != index)
        m_form->ArticleList->SetItemIndex(index);
    // The text is rewritten only for another article or an empty field, so typing in the search
    // leaves the text alone while its article stays listed.
    if (article.number != m_shown || m_form->ArticleText->Lines().Count() == 0) {
        m_shown = article.number;
        m_form->ArticleText->Lines().Assign(article.lines);
    }
}

void ReferenceWindow::copyArticle() {
    // With m_shown at 0 no article matches and the clipboard keeps what it had.
    for (const Article& article : articles())
        if (article.number == m_shown)
            Clipboard().SetAsText(joined(article.lines));
}

TPrintDocument ReferenceWindow::pageDocument() const {
    TPrintDocument document;
    document.Title = cp(m_page == kParameters ? "Справочник: показатели" : "Справочник: приёмы");
    document.Lines.push_back(document.Title);
    // Only the listed articles go in, in list order, each after an empty line; a search therefore
    // narrows what is printed or exported.
    for (int index : m_listed) {
        document.Lines.push_back(std::string());
        for (const std::string& line : articles()[static_cast<std::size_t>(index)].lines)
            document.Lines.push_back(line);
    }
    document.Footer = "TARVOSK    " + cp("стр.") + " %page% " + cp("из") + " %pages%";
    return document;
}

void ReferenceWindow::printPage() {
    // The menu item's state is set only when the menu opens, while Ctrl+P can come without it, so
    // the empty list is checked here again.
    if (m_listed.empty())
        return;
    TPrintDialog dialog;
    if (dialog.Execute())
        Printer().Print(pageDocument());
}

void ReferenceWindow::exportPagePdf() {
    if (m_listed.empty())
        return;
    TSaveDialog dialog;
    dialog.Title = cp("Экспорт в PDF");
    dialog.Filter = cp("Документ PDF (*.pdf)|*.pdf");
    dialog.FileName = m_page == kParameters ? "Справочник показателей.pdf" : "Справочник приёмов.pdf";
    // The document is put together only once the user has confirmed, and goes to the name the
    // dialog then holds.
    if (dialog.Execute())
        Printer().ExportPdf(pageDocument(), dialog.FileName);
}
