#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

// One place where the API service runs, with what the last probe and the last fleet update found there. The store
// keeps the caller's texts as given.
struct LocationRow {
  std::string id;
  std::string name;
  std::string url;
  std::string ssh_host;
  bool is_local = false;
  std::string api_version;
  std::string health;
  std::string identity;
  std::string last_seen;
  std::string last_updated;
  std::string update_status;

  bool operator==(const LocationRow&) const = default;
};

Json to_json(const LocationRow& row);

// Reads a row from the page's object: all eleven keys with their exact JSON types (strings never null). The
// error names the key.
Result<LocationRow> location_row_from_json(const Json& object);

// Where the inventory lives: .config/<identity slug> under `home`, or .config/quenlorvyre while no identity
// can be loaded from `config_dir`. Without a home the path is relative to the working directory.
std::filesystem::path inventory_directory(const std::optional<std::filesystem::path>& home,
                                          const std::filesystem::path& config_dir);

// The store, one connection per call: each operation opens `directory`/inventory.db (creating the directory and
// the table when missing, keeping the directory 0700 and the file 0600), runs one statement and closes it.
class LocationInventory {
 public:
  explicit LocationInventory(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // Local rows first, then by name in byte order. A row that does not decode fails the whole listing.
  Result<std::vector<LocationRow>> list() const;
  // Inserts the row, or updates an existing id's eight probe columns and keeps its last_updated and
  // update_status, which only the update-status call changes.
  Status upsert(const LocationRow& row) const;
  // An id without a row is not an error.
  Status remove(const std::string& id) const;
  // Leaves last_updated as it is when `last_updated` is absent. An id without a row is not an error.
  Status set_update_status(const std::string& id, const std::string& status,
                           const std::optional<std::string>& last_updated) const;

 private:
  std::filesystem::path directory_;
};

}  // namespace vyre::provisioning
