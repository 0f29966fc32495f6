#include "platform/cli/matches.hpp"

namespace platform::cli {

struct Matches::Subcommand {
  std::string name;
  Matches matches;
};

DefinitionMismatch::DefinitionMismatch(std::string_view id, std::string_view detail)
    : std::logic_error("Mismatch between definition and access of `" + std::string(id) + "`. " +
                       std::string(detail)) {}

Matches::Matches() = default;
Matches::Matches(Matches&&) noexcept = default;
Matches::~Matches() = default;
Matches& Matches::operator=(Matches&&) noexcept = default;

void Matches::declare(const std::string& id, std::type_index type) {
  slots_[id].type = type;
}

Matches::Slot& Matches::slot(const std::string& id) {
  const auto found = slots_.find(id);
  if (found == slots_.end())
    throw DefinitionMismatch(id, "Unknown argument id");
  return found->second;
}

void Matches::add_value(const std::string& id, std::any value) {
  slot(id).values.push_back(std::move(value));
}

void Matches::add_occurrence(const std::string& id) {
  ++slot(id).occurrences;
}

void Matches::set_subcommand(std::string name, Matches matches) {
  subcommand_ = std::make_unique<Subcommand>(Subcommand{std::move(name), std::move(matches)});
}

const Matches::Slot& Matches::checked_slot(std::string_view id, std::type_index wanted) const {
  const auto found = slots_.find(id);
  if (found == slots_.end())
    throw DefinitionMismatch(id, "Unknown argument id");
  if (found->second.type != wanted) {
    throw DefinitionMismatch(id, "The reader asks for another value type than the definition");
  }
  read_.insert(found->first);
  return found->second;
}

int Matches::occurrences(std::string_view id) const {
  const auto found = slots_.find(id);
  return found == slots_.end() ? 0 : found->second.occurrences;
}

const std::string* Matches::subcommand_name() const {
  return subcommand_ ? &subcommand_->name : nullptr;
}

const Matches* Matches::subcommand_matches() const {
  return subcommand_ ? &subcommand_->matches : nullptr;
}

std::optional<std::pair<std::string, Matches>> Matches::take_subcommand() {
  if (!subcommand_)
    return std::nullopt;
  auto taken = std::move(subcommand_);
  return std::pair<std::string, Matches>(std::move(taken->name), std::move(taken->matches));
}

std::vector<std::string> Matches::unread_ids() const {
  std::vector<std::string> unread;
  for (const auto& [id, slot] : slots_) {
    if (!read_.contains(id))
      unread.push_back(id);
  }
  return unread;
}

}  // namespace platform::cli
