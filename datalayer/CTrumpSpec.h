// Trump (magic item) records by item key.
#pragma once

#include <map>
#include <memory>
#include <string>

struct TrumpRecord;

class CTrumpSpec {
public:
    CTrumpSpec();
    ~CTrumpSpec();
    // Null when the item of that key is not a trump (or its record is not known yet).
    const TrumpRecord* GetTrump(const std::string& itemKey) const;
    const TrumpRecord* FindTrump(const std::string& itemKey) const { return GetTrump(itemKey); }
    // Adds the record under its item key, or refills the known one in place.
    void SetTrump(const TrumpRecord& record);
    void ClearTrumps();

private:
    std::map<std::string, std::unique_ptr<TrumpRecord>> trumps_;
};
