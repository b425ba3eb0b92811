#pragma once
// The storage interface: typed values and JSON records under text keys. Two stores implement it,
// the plain one (PrefsModule, "DataNormal") and the protected one (SecurePrefsModule, "DataSecure").
// Records go through the store's JSON service: a record describes its fields once (Fields.h) and
// loads with GetObject<T>(key, default) / saves with SetObject(key, record). Those two templates need
// the whole JSON library and are defined in core/data/storage/JsonRecords.h: include that where
// records are stored or loaded; the typed values need nothing more than this header.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Zorvo {

class IJsonService;

class IDataService {
public:
    virtual ~IDataService() = default;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    template <class T>
    void SetObject(std::string_view key, const T& value);

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    // -1 stands for "no value": it gives the default, any other number is true unless 0.
    bool GetBool(std::string_view key, bool defaultValue) const {
        int32_t v = GetInt(key, -1);
        return v == -1 ? defaultValue : v != 0;
    }
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    // The stored record, or `defaultValue` when there is none, it is empty or it cannot be read. A
    // record that cannot be read whole is kept aside (KeepUnreadable) before a save can overwrite it.
    template <class T>
    T GetObject(std::string_view key, T defaultValue) const;
    // For a value under `key` that could not be read: keeps its stored form aside where the store
    // can, and writes one error line with `problem` and where the copy is.
    virtual void KeepUnreadable(std::string_view key, std::string_view problem) const;

    // Flushes the preferences to storage; false when they could not be written (logged).
    virtual bool Save() = 0;
    // A flush failed and changes wait for a later Save.
    virtual bool IsWaitingToSave() const { return false; }
    // Local stores have nothing to fetch: the callback is never called.
    virtual void Load(std::function<void()> callback) { (void)callback; }
    virtual bool HasKey(std::string_view key) const = 0;

    virtual const IJsonService& jsonService() const = 0;
};

}  // namespace Zorvo
