// The size of a further window's text: its steps, its keys, and the size kept for each window.
#include "windows/TextZoom.h"

#include "store/WindowPlaces.h"

#include <algorithm>
#include <iterator>

namespace textzoom {

const std::vector<int>& steps() {
    static const std::vector<int> all = {80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
    return all;
}

int larger(int percent) {
    const auto above = std::upper_bound(steps().begin(), steps().end(), percent);
    return above == steps().end() ? std::max(percent, steps().back()) : *above;
}

int smaller(int percent) {
    const auto atOrAbove = std::lower_bound(steps().begin(), steps().end(), percent);
    return atOrAbove == steps().begin() ? std::min(percent, steps().front()) : *std::prev(atOrAbove);
}

} // namespace textzoom

using texts::Text;

const std::vector<ActionRow<TextZoom>>& TextZoom::actions() {
    // The keypad's plus and minus reach the same rows: the toolkit tries a key without the
    // keypad when nothing is bound to it with the keypad.
    // clang-format off: a row a line or two, as the table reads
    static const std::vector<ActionRow<TextZoom>> rows = {
        {"zoomIn", Text::ZoomIn, {"Ctrl++", "Ctrl+="}, 0,
         [](const TextZoom& z) { return z.percent() < windowzoom::kLargest; },
         [](TextZoom& z) { z.zoomTo(textzoom::larger(z.percent())); }, nullptr,
         "крупнее текст дополнительного окна, в котором нажата клавиша (плюс цифровой клавиатуры тоже); "
         "размер запоминается для каждого окна, главное окно его не меняет.", false},
        {"zoomOut", Text::ZoomOut, {"Ctrl+-"}, 0,
         [](const TextZoom& z) { return z.percent() > windowzoom::kLeast; },
         [](TextZoom& z) { z.zoomTo(textzoom::smaller(z.percent())); }, nullptr, "мельче.", false},
        {"zoomNormal", Text::ZoomNormal, {"Ctrl+0"}, 0, nullptr,
         [](TextZoom& z) { z.zoomTo(windowzoom::kNormal); }, nullptr, "обычный размер.", false},
    };
    // clang-format on
    return rows;
}

TextZoom::TextZoom(TForm& form)
    : m_form(form) {
    m_form.SetTextZoom(windowzoom::read(m_form.Name()));
    actions::bindKeys(m_form, actions(), *this);
}

void TextZoom::zoomTo(int percent) {
    percent = std::clamp(percent, windowzoom::kLeast, windowzoom::kLargest);
    if (percent == m_form.TextZoom())
        return;
    m_form.SetTextZoom(percent);
    windowzoom::keep(m_form.Name(), percent);
}
