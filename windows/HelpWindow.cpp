/*
 * Fills and shows the help window from one built-in UTF-8 text. The form's constructor takes the
 * program's current folder and the user's data folder, helpLines puts them and the version into
 * the text, splits it and recodes each line to Windows-1251, and the memo receives the result.
 * This happens once per form, so a form that is shown again still has the places found when it was
 * made. The window's layout is a separate description, built on first request and then shared.
 */
#include "windows/HelpWindow.h"

#include "data/Texts.h"
#include "store/ProgramFiles.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <unistd.h>

#include <climits>

namespace {

// UTF-8, one paragraph a line; "%folder%", "%collection%" and "%version%" are filled in.
const char* const kHelpText = R"(ТЕХНИЧЕСКОЕ ПРОТИВОРЕЧИЕ
Техническое противоречие возникает, когда известный способ улучшить один показатель системы недопустимо ухудшает другой. Сформулируйте его так: «если сделать то-то, то улучшится это, но недопустимо ухудшится то». Например: если поднять скорость резания, то обработка пойдет быстрее, но резец будет быстро тупиться.
Улучшаемое и ухудшающееся выберите среди 39 показателей, ближайших по смыслу: первое — в левом списке, второе — в правом. Одну задачу часто можно сформулировать несколькими парами: попробуйте каждую.
Матрица подсказывает, но не гарантирует: в клетке стоят принципы, которые чаще других разрешали такие противоречия в изобретениях. Решение может лежать и вне клетки. Пустая клетка значит лишь, что подсказки нет: переформулируйте противоречие через соседние показатели.
Если один и тот же показатель должен быть и большим, и малым, это уже не техническое, а физическое противоречие. Его разрешают разделением противоречивых свойств во времени, в пространстве, в структуре или по условию, а не матрицей.

СЛОВА
Показатели — 39 характеристик технической системы в двух списках; в книгах по ТРИЗ их называют также параметрами. Принципы — 40 способов разрешения противоречий; их называют также приемами. Клетка матрицы (иначе ячейка) — пересечение строки улучшаемого показателя и столбца ухудшающегося; в ней стоят номера рекомендуемых принципов. Как и в классических текстах, буква «ё» не пишется.

КАК ИДЕТ КОНСУЛЬТАЦИЯ
1. В списке «Что надо изменить?» выберите показатель, который нужно улучшить.
2. В списке «Что недопустимо ухудшается?» выберите показатель, который при этом ухудшается. Справа появятся рекомендуемые принципы с их текстами, в порядке клетки матрицы.
3. «Сброс» начинает новую консультацию. «УЗ» показывает учебные задачи на месте результата, «Выход» убирает их, а без них закрывает окно.

МЕНЮ ПРАВОЙ КНОПКИ
Правая кнопка мыши, клавиша меню или Shift+F10 открывают меню; выделение при этом не меняется.
Список принципов (справа):
  Копировать (Ctrl+C) — вся консультация: противоречие, клетка, принципы с текстами, программа и дата.
  Копировать строку — только выделенная строка.
  Сохранить… (Ctrl+S) — в файл: текст (UTF-8, .txt), страница HTML (.html) или PDF. Имя предлагается по паре, например «ТП 01-03.txt».
  Печать… (Ctrl+P) — печать консультации.
  Экспорт в PDF… — документ PDF на листах A4.
  Добавить в подборку (Insert, Ctrl+D) — пара попадает в подборку противоречий.
  Показать подборку (Ctrl+K) — окно «Подборка противоречий».
  Примеры применения — примеры принципа, на строке которого открыто меню, в окне «Справочник».
  Пока результата нет, пункты видны, но недоступны. Ctrl+C, Ctrl+S и Ctrl+P действуют, когда список принципов в фокусе.
Списки показателей:
  Что означает этот показатель? — пояснение к показателю в окне «Справочник».
Учебные задачи:
  Обычное меню правки текста, а также «Печать…», «Экспорт в PDF…» и «Проверить себя…».

КЛАВИШИ
  F1 — эта справка.
  F2 — окно «Справочник»: показатели и принципы с пояснениями и примерами.
  Insert или Ctrl+D — добавить показанную пару в подборку и открыть ее окно.
  Ctrl+K — окно «Подборка противоречий»; в нем Delete удаляет выбранную пару.
  Ctrl+T — окно «Самопроверка»: учебная задача, ваш ответ и сверка с ответом.
  Tab и Shift+Tab — переход между элементами окна; пробел или стрелки — выбор в списке.
  Esc — закрыть справку и другие дополнительные окна.

ФАЙЛЫ
  Учебные задачи читаются из файла tpz.txt в текущей папке программы: %folder%
  Ответы для самопроверки — из файла tpz-otvety.txt в той же папке.
  Подборка хранится в папке данных пользователя: %collection%

TARVOSK, версия %version%
)";

// Replaces each occurrence of key in place. The search resumes behind the inserted value, at +
// value.size(), so a value that itself contains the key is not expanded again and cannot keep the
// loop running. The key must not be empty: an empty one is found at every position, and the loop
// would not end.
void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// getcwd fails when the folder no longer exists or its path does not fit the buffer, terminator
// included. The help then shows "?" in place of the path and opens all the same.
std::string currentFolder() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string("?");
}

// The memo covers the whole 520 by 420 client area and is anchored on all four sides, so it
// follows the window when that is resized. If the client size changes here, the memo's width and
// height must change with it.
FormSpec buildStoredForm() {
    FormSpec form;
    form.name = "HelpForm";
    form.caption = "Справка";
    form.left = 280, form.top = 160;
    form.clientWidth = 520, form.clientHeight = 420;
    form.font = {11, TColor::WindowText};
    form.sizeable = true;
    form.closeOnEscape = true;
    ControlSpec text;
    text.name = "HelpText";
    text.controlClass = ControlClass::Memo;
    text.left = 0, text.top = 0, text.width = 520, text.height = 420;
    text.readOnly = true;
    text.scrollBars = TScrollStyle::Vertical;
    text.color = TColor::Window;
    text.tabOrder = 0;
    text.accessibleName = "Справка";
    text.anchors = {true, true, true, true};
    form.controls.push_back(text);
    return form;
}

} // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid
// for every form made from it.
const FormSpec& storedFormTHelpForm() {
    static const FormSpec stored = buildStoredForm();
    return stored;
}

// The base class builds the controls from the stored form before HelpText is looked up, so the
// name given to FindControl must match the one set in buildStoredForm.
THelpForm::THelpForm()
    : TForm(storedFormTHelpForm()),
      HelpText(FindControl<TMemo>("HelpText")) {
    HelpText->Lines().Assign(helpLines(currentFolder(), programfiles::userFolderShown()));
}

// The markers are filled in while the text is still UTF-8, and only then is each line recoded. The
// folders must therefore come in as UTF-8 too: a path already in Windows-1251 would be converted a
// second time.
std::vector<std::string> helpLines(const std::string& folder, const std::string& collectionFolder) {
    std::string text = kHelpText;
    replaceAll(text, "%folder%", folder);
    replaceAll(text, "%collection%", collectionFolder);
    replaceAll(text, "%version%", TARVOSK_VERSION);
    std::vector<std::string> lines;
    for (const std::string& line : text::splitLines(text))
        lines.push_back(cp1251::fromUtf8(line));
    return lines;
}

// CreateForm sets m_form, so the null test lets only the first call make a form. Later calls show
// the same one, with the lines it got at its construction.
void HelpWindow::show() {
    if (!m_form)
        Application->CreateForm(m_form);
    m_form->Show();
}
