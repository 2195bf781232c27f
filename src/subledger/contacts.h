// What customers and vendors have in common. A contact is a record whose members are the columns of its side's table.
// It is never deleted, because its documents refer to it; one that is no longer wanted is made inactive.
#pragma once

#include "base/text.h"
#include "subledger/side.h"

#include <unordered_map>

namespace quorin::subledger {

struct Balance {
    Cents total_cents; ///< Net of credit notes and unapplied payments.
    Cents overdue_cents;
};

/// By contact, of those with open items. `today` is compared as text.
std::unordered_map<RowId, Balance> balances(db::Connection& books, const Side& side, const std::string& today);

/// A side's names by their keys, `text::name_key`, read once. Names have no index, so work that saves many contacts,
/// such as an import, checks each new one against these rather than reading every name again.
class NameKeys {
public:
    NameKeys(db::Connection& books, const Side& side);

    /// The first contact whose name has the same key.
    std::optional<RowId> find(std::string_view name) const;
    void add(std::string_view name, RowId id);

private:
    std::unordered_map<std::string, RowId> ids_;
};

namespace detail {

/// A new contact's name is checked against `keyed` when it is given, and otherwise against every name in the books.
void check_name_and_terms(db::Connection& books, const Side& side, std::optional<RowId> id, const std::string& name,
                          std::int64_t terms_days, const NameKeys* keyed = nullptr);
void check_tax_code(db::Connection& books, RowId id);

/// "name, email" or, with the prefix ":", their parameters.
template <class Contact>
std::string column_list(std::string_view prefix = "") {
    std::string list;
    const Contact sample{};
    record::for_each_field(sample, [&](const record::Field& field, const auto&) {
        list.append(list.empty() ? "" : ", ").append(prefix).append(field.column);
    });
    return list;
}

template <class Contact>
void tidy_texts(Contact& contact) {
    record::for_each_field(contact, []<class Member>(const record::Field&, Member& member) {
        if constexpr (std::same_as<Member, std::optional<std::string>>) {
            member = text::trim_optional(member);
        }
    });
    for (auto* code : {&contact.province, &contact.postal_code}) {
        if (*code) {
            *code = text::to_upper(**code);
        }
    }
}

} // namespace detail

template <class Contact>
Contact get_contact(db::Connection& books, const Side& side, RowId id) {
    const auto select = fmt::format("SELECT {} FROM {}s WHERE id = ?1", detail::column_list<Contact>(), side.contact);
    return required(books.find<Contact>(select, id), "{} not found.", capitalized(side.contact));
}

/// The active ones first, then by name.
template <class Summary>
std::vector<Summary> list_contacts(db::Connection& books, const Side& side, const std::string& today) {
    auto owed = balances(books, side, today);
    auto contacts =
        books.all<Summary>(side.sql("SELECT id, name, contact_name, email, phone, is_active FROM {contact}s "
                                    "ORDER BY is_active DESC, name COLLATE NOCASE"));
    for (auto& contact : contacts) {
        contact.balance_cents = owed[contact.id].total_cents;
        contact.overdue_cents = owed[contact.id].overdue_cents;
    }
    return contacts;
}

/// Checks, tidies and stores the contact, and returns its id. `check_account(books, id)` refuses a usual account that
/// the side's documents couldn't use. `keyed`, when given, holds the side's names and takes the new one.
template <class Contact, class CheckAccount>
RowId save_contact(db::Connection& books, const Side& side, Contact contact, CheckAccount check_account,
                   NameKeys* keyed = nullptr) {
    contact.name = text::trim(contact.name);
    detail::check_name_and_terms(books, side, contact.id, contact.name, contact.terms_days, keyed);
    if (contact.default_account_id) {
        check_account(books, *contact.default_account_id);
    }
    if (contact.default_tax_code_id) {
        detail::check_tax_code(books, *contact.default_tax_code_id);
    }
    detail::tidy_texts(contact);

    const auto columns = detail::column_list<Contact>();
    const auto values = detail::column_list<Contact>(":");
    if (!contact.id) {
        const auto id = books.insert(fmt::format("INSERT INTO {}s ({}) VALUES ({})", side.contact, columns, values),
                                     db::fields(contact));
        if (keyed != nullptr) {
            keyed->add(contact.name, id);
        }
        return id;
    }
    const auto changed = books.execute(
        fmt::format("UPDATE {}s SET ({}) = ({}) WHERE id = :id", side.contact, columns, values), db::fields(contact));
    require(changed > 0, "{} not found.", capitalized(side.contact));
    return *contact.id;
}

} // namespace quorin::subledger
