// Finds the resources that the client folder's layouts, data files, scripts and sprites, and the client's
// code, name but the client folder does not hold: style ids, sprites and their frames, textures, interface
// effects, string keys, help ids and the action rules that dialogs enter.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct MissingResource {
    std::string file;  // the referring file, relative to its root ("HUD/DlgAction.xml", "GuiInterfaces/x.cpp")
    std::string where; // the control, data row or line that names it
    std::string what;  // the kind of resource and its name ("background style 1151")

    std::string Describe() const { return file + ": " + where + ": " + what + " is missing"; }
};

class ResourceCheck {
public:
    // `client`: the client folder; `codeRoots`: source folders whose .cpp and .h files are read, and the
    // root that their reported names are relative to.
    ResourceCheck(std::string client, std::vector<std::string> codeRoots, std::string codeBase);

    std::vector<MissingResource> Run();

private:
    enum class Kind { Color, Background, Split, Font, AnyStyle };

    void IndexClient();
    void CheckLayout(const std::string& relative, const std::string& text);
    void CheckStyleFile(const std::string& relative, const std::string& text);
    void CheckSprite(const std::string& relative, const std::string& text);
    void CheckData(const std::string& relative, const std::string& text);
    void CheckFxIni(const std::string& relative, const std::string& text);
    void CheckScript(const std::string& relative, const std::string& text);
    void CheckCode(const std::string& relative, const std::string& source);

    void NeedStyle(Kind kind, long id, const std::string& file, const std::string& where);
    void NeedString(const std::string& key, const std::string& file, const std::string& where, bool prefix = false);
    void NeedSpriteFile(const std::string& path, const std::string& file, const std::string& where);
    void NeedFile(const std::string& path, const std::string& what, const std::string& file,
                  const std::string& where);
    void NeedEffect(const std::string& name, const std::string& file, const std::string& where);
    void NeedHelp(long id, const std::string& file, const std::string& where);
    void NeedRule(long id, const std::string& file, const std::string& where);
    void Report(const std::string& file, const std::string& where, const std::string& what);

    void ReadEffects(const std::string& bytes);
    // A client file by its name in the data (any letter case, either separator); empty when absent. Each
    // file is read from the disk once.
    const std::string& ReadClientFile(const std::string& path);

    std::string client_;
    std::vector<std::string> codeRoots_;
    std::string codeBase_;
    std::map<Kind, std::set<long>> styles_;
    std::set<std::string> strings_;
    std::set<std::string> files_;  // relative paths, lower case, '/'
    std::map<std::string, std::string> realPaths_; // the same paths -> the files' own paths
    std::map<std::string, std::string> contents_;  // the same paths -> the files' bytes, once read
    std::vector<std::string> clientFiles_;         // the client's files, relative, sorted
    std::set<std::string> images_; // base names of images, lower case
    std::set<std::string> effects_;
    std::set<long> helpIds_;
    std::set<long> rules_; // action rules with at least one entry in Data/Rule.xds
    std::set<std::string> reported_;
    std::vector<MissingResource> missing_;
};
