/*
 * Adds pay figures member by member through Boost.Describe, so a figure that is described in the
 * record is summed without being named here.
 */
#include "payroll/amounts.h"

#include <boost/mp11/algorithm.hpp>

namespace quorin::payroll {
namespace {

template <class Visit>
void for_each_figure(Visit visit) {
    boost::mp11::mp_for_each<boost::describe::describe_members<StubAmounts, boost::describe::mod_public>>(visit);
}

} // namespace

StubAmounts& StubAmounts::operator+=(const StubAmounts& other) {
    for_each_figure([&](auto figure) { this->*figure.pointer += other.*figure.pointer; });
    return *this;
}

} // namespace quorin::payroll
