// Why the matrix has no answer for a pair, and what the user can do instead.
//
// The lower list offers only pairs whose cell is filled; the command line, the collection and
// the self-check can still be asked for an empty one, and then they say why it is empty.
#pragma once

#include <string>
#include <string_view>

namespace data {

enum class EmptyCellReason {
    Filled,              // the cell recommends principles
    SameParameter,       // one property must be so and not so: a physical contradiction
    MovingAndStationary, // the same kind of parameter of a moving and of a stationary object
    NoRecommendation,    // the matrix gives nothing for this pair
};

// The parameter of the same kind on the other side of the moving/stationary divide
// (1 <-> 2 weight, 3 <-> 4 length, 5 <-> 6 area, 7 <-> 8 volume, 15 <-> 16 duration of action,
// 19 <-> 20 energy use), or 0 for a parameter without one.
int sameKindCounterpart(int parameter);

// The reason for the pair and its cell line; a cell that recommends principles is Filled
// whatever the pair.
EmptyCellReason emptyCellReason(int improving, int worsening, std::string_view cell);

// What the user reads, Windows-1251; empty for Filled. The long form: why, and what to do.
std::string emptyCellExplanation(EmptyCellReason reason);

// The short form, for a pair written as its caller shows it ("1 -> 2", or with the names):
// "для пары 1 -> 2 матрица не дает принципов", a clause to go inside a sentence, and the
// same clause as the start of one, "Для пары 1 -> 2 ...". Windows-1251, without a full stop.
std::string noPrinciplesClause(std::string_view pair);
std::string noPrinciplesSentence(std::string_view pair);

} // namespace data
