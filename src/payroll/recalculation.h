// Works out a draft's figures from its earnings lines. No figure of a stub is ever typed in.
#pragma once

#include "payroll/detail.h"
#include "payroll/rates.h"

#include <unordered_set>

namespace quorin::payroll::runs {

/// The stubs whose refusal refuses a change: every stub when the run is posted, or else those that the change is about.
class Answerable {
public:
    static Answerable every_stub() { return Answerable{std::nullopt}; }
    static Answerable only(std::unordered_set<RowId> stub_ids) { return Answerable{std::move(stub_ids)}; }

    bool operator()(RowId stub_id) const { return !stub_ids_ || stub_ids_->contains(stub_id); }

private:
    explicit Answerable(std::optional<std::unordered_set<RowId>> stub_ids) : stub_ids_(std::move(stub_ids)) {}
    std::optional<std::unordered_set<RowId>> stub_ids_;
};

/// Brings every stub up to date, inside the caller's transaction, and returns the run as it then is.
/// A stub that can no longer be worked out, such as one giving back more than is now held, keeps its figures and is
/// shown as needing attention, unless it is `answerable`: then its refusal is the change's.
/// The stubs in `take_usual_hold` first have their employee's usual amount held, as far as the pay can bear it.
PayRunDetail recalc_run(db::Connection& books, const PayRun& run, const Answerable& answerable,
                        const std::unordered_set<RowId>& take_usual_hold = {});

/// What a draft stub paid on the date is worked out from: the employee as they now stand, but for the pay type and rate
/// that its usual earnings were made from when it was added to the run, which its lines keep whatever has changed
/// since. The parts of gross on which CPP and EI are due come from the recalculation alone.
StubBasis basis_now(const Stub& stub, const ProvincePeriod& province, Date pay_date);

/// The stubs of a draft that couldn't be worked out as they stand, found without changing any.
Attention needing_attention(db::Connection& books, const PayRun& run, OtherPayByEmployee& other);

} // namespace quorin::payroll::runs
