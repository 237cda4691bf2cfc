#include "windows/HelpForm.h"

#include "data/Texts.h"
#include "store/ProgramFiles.h"
#include "text/Cp1251.h"
#include "text/Text.h"
#include "windows/FurtherWindow.h"
#include "windows/MainWindowExtras.h"
#include "windows/ReferenceForm.h"
#include "windows/SearchParts.h"
#include "windows/TextZoom.h"

#include <unistd.h>

#include <climits>

namespace {

// UTF-8, one paragraph a line; "%folder%", "%collection%" and "%version%" are filled in, and the
// menus and keys from the main window's actions.
const char* const kHelpText = R"(%window-keys%

ТЕХНИЧЕСКОЕ ПРОТИВОРЕЧИЕ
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
%result-menu%
  Пока результата нет, пункты видны, но недоступны. %record-keys% действуют во всем окне, пока виден список принципов; без результата они дают звуковой сигнал.
Списки показателей:
%parameter-menu%
Учебные задачи:
  Обычное меню правки текста, а также %training-menu%.

КЛАВИШИ
%keys%
  Tab и Shift+Tab — переход между элементами окна; пробел или стрелки — выбор в списке.
  Esc — закрыть справку и другие дополнительные окна.
%zoom-keys%
  Для проектора или большого экрана все окна программы, и главное тоже, увеличивает целиком переменная окружения QT_SCALE_FACTOR, заданная при запуске, например: QT_SCALE_FACTOR=1.5 tarvosk. Допустимо от 0.5 до 8; другое значение не берется, и окна открываются в масштабе 1.

В ОКНЕ «СПРАВОЧНИК»
  Номера показателей в строках «Не путать с» и номера принципов в статьях — ссылки: щелчок открывает статью; с клавиатуры Tab и Shift+Tab в тексте статьи выбирают ссылку, Enter открывает ее. Полоса между списком и статьей передвигается мышью.
%reference-keys%

ФАЙЛЫ
  Учебные задачи читаются из файла tpz.txt в текущей папке программы: %folder%
  Ответы для самопроверки — из файла tpz-otvety.txt в той же папке.
  Подборка хранится в папке данных пользователя: %collection%
  Кроме пар, подборка хранит задачу, для которой она собрана, и к каждой паре — противоречие словами («если …, то …, но …»); их вписывают в окне подборки, и они входят в ее запись.

TARVOSK, версия %version%
)";

void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

using Row = ActionRow<MainWindowExtras>;

std::string utf8Caption(const Row& row) {
    return cp1251::toUtf8(texts::text(row.caption));
}

// "  Копировать (Ctrl+C) — вся консультация ..." for each item of the menu that the help describes.
std::string menuLines(const std::vector<const char*>& names) {
    std::string lines;
    for (const char* name : names) {
        if (std::string(name) == "-")
            continue;
        const Row& row = actions::find(MainWindowExtras::actions(), name);
        if (!row.menuHelp)
            continue;
        const std::string keys = actions::keysText(row, ", ");
        lines += (lines.empty() ? "  " : "\n  ") + utf8Caption(row) +
                 (keys.empty() ? "" : " (" + keys + ")") + " — " + row.menuHelp;
    }
    return lines;
}

// "«Печать…», «Экспорт в PDF…» и «Проверить себя…»".
std::string quotedCaptions(const std::vector<const char*>& names) {
    std::vector<std::string> captions;
    for (const char* name : names)
        if (std::string(name) != "-")
            captions.push_back("«" + utf8Caption(actions::find(MainWindowExtras::actions(), name)) + "»");
    std::string text;
    for (std::size_t i = 0; i < captions.size(); ++i)
        text += (i == 0 ? "" : i + 1 == captions.size() ? " и " : ", ") + captions[i];
    return text;
}

std::string recordKeys() {
    std::string text;
    const char* names[] = {"copyRecord", "saveRecord", "printRecord"};
    for (std::size_t i = 0; i < 3; ++i)
        text += (i == 0   ? ""
                 : i == 2 ? " и "
                          : ", ") +
                actions::keysText(actions::find(MainWindowExtras::actions(), names[i]), ", ");
    return text;
}

// "  Insert или Ctrl+D — добавить показанную пару ..." for each key a table lists, in its order: the
// main window's, the reference window's, the text size's.
template <class Owner> std::string keyLines(const std::vector<ActionRow<Owner>>& rows) {
    std::string lines;
    for (const ActionRow<Owner>& row : rows)
        if (row.keyHelp)
            lines += (lines.empty() ? "  " : "\n  ") + actions::keysText(row, " или ") + " — " + row.keyHelp;
    return lines;
}

// The first line: the keys that open the further windows, each with its item's caption.
std::string windowKeys() {
    std::string text = "Окна:";
    const char* const names[] = {"help", "reference", "findParameter", "ShowCollectionItem", "SelfCheckItem"};
    for (const char* name : names) {
        const Row& row = actions::find(MainWindowExtras::actions(), name);
        std::string caption = cp1251::toUtf8(texts::text(row.caption));
        const std::string ellipsis = "…";
        if (caption.size() > ellipsis.size() &&
            caption.compare(caption.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
            caption.erase(caption.size() - ellipsis.size());
        text += std::string(name == names[0] ? " " : ", ") + actions::keysText(row, " или ") + " «" +
                caption + "»";
    }
    return text + ".";
}

std::string currentFolder() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string("?");
}

FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("HelpForm", "Справка", 280, 160, 520, 420);
    form.controls = {
        searchparts::readingRow("HelpText", 0, 0, 520, 420, "Справка")
            .tab(0)
            .hangingIndent()
            .growsWideAndTall(),
    };
    return form;
}

} // namespace

const FormSpec& storedFormTHelpForm() {
    static const FormSpec stored = buildStoredForm();
    return stored;
}

THelpForm::THelpForm()
    : TForm(storedFormTHelpForm()),
      HelpText(FindControl<TMemo>("HelpText")) {
    HelpText->Lines().Assign(helpLines(currentFolder(), programfiles::userFolderShown()));
}

std::vector<std::string> helpLines(const std::string& folder, const std::string& collectionFolder) {
    std::string text = kHelpText;
    replaceAll(text, "%window-keys%", windowKeys());
    replaceAll(text, "%folder%", folder);
    replaceAll(text, "%collection%", collectionFolder);
    replaceAll(text, "%version%", TARVOSK_VERSION);
    replaceAll(text, "%result-menu%", menuLines(MainWindowExtras::resultMenuRows()));
    replaceAll(text, "%parameter-menu%", menuLines({"whatItMeans", "findParameter"}));
    replaceAll(text, "%training-menu%", quotedCaptions(MainWindowExtras::trainingMenuRows()));
    replaceAll(text, "%record-keys%", recordKeys());
    replaceAll(text, "%keys%", keyLines(MainWindowExtras::actions()));
    replaceAll(text, "%zoom-keys%", keyLines(TextZoom::actions()));
    replaceAll(text, "%reference-keys%", keyLines(TReferenceForm::actions()));
    std::vector<std::string> lines;
    for (const std::string& line : text::splitLines(text))
        lines.push_back(cp1251::fromUtf8(line));
    return lines;
}
