// The three data sets in program text, each made once.
#include "data/DataSets.h"

#include "data/Matrix.h"
#include "data/Texts.h"
#include "text/Text.h"

namespace data {
namespace {

// Converted whole, then split: no line is made twice.
LineVector programLines(std::string_view utf8Text) {
    return LineVector{text::splitLines(cp1251::fromUtf8(utf8Text))};
}

} // namespace

const LineVector& parameterListLines() {
    static const LineVector lines = programLines(parameterListText());
    return lines;
}

// The matrix is ASCII (digits, "-" and ")"): its lines need no conversion.
const LineVector& matrixLines() {
    static const LineVector lines{text::splitLines(matrixText())};
    return lines;
}

const LineVector& principlesLines() {
    static const LineVector lines = programLines(principlesText());
    return lines;
}

PairCheck checkPair(Contradiction pair) {
    return checkPair(matrixLines(), pair);
}

} // namespace data
