// The order in which pay was made: by date, and within a day in the order it was posted.
#pragma once

#include "base/money.h"

#include <span>
#include <string>
#include <string_view>

namespace quorin::payroll {

/// SQL that is true of pay dated `date`, posted as the journal entry `entry`, which came before run ?2 paid on ?3: pay
/// dated earlier, or on the same day and posted first. A draft has no entry yet, so all of its day came first. With no
/// pay date, everything did.
std::string came_before(std::string_view date, std::string_view entry);

/// The least that a balance stands at from a place in its history on, given what it was there and the changes after it
/// in their order: the most that can be taken out of it there without leaving it below zero then or later.
Cents lowest_from(Cents balance, std::span<const Cents> later_changes);

} // namespace quorin::payroll
