// What Windows shows of tamrelo.exe before it runs: its icon (the Explorer, the task
// bar, the Start menu, the list of installed programs) and its version (the file's
// properties), read from the program file as Windows reads them.
#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

const wchar_t* program() {
  static const QString path = QDir::toNativeSeparators(QStringLiteral(TAMRELO_PATH));
  return reinterpret_cast<const wchar_t*>(path.utf16());
}

// The program file opened for its resources only, nothing of it run.
class ProgramResources {
 public:
  ProgramResources()
      : module_(LoadLibraryExW(program(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramResources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;
  HMODULE module() const { return module_; }

 private:
  HMODULE module_;
};

// An icon group's entry as the resource holds it (GRPICONDIRENTRY, packed).
constexpr std::size_t kGroupHeaderBytes = 6;
constexpr std::size_t kGroupEntryBytes = 14;
constexpr int kLargestIconPx = 256;  // an entry's width byte 0

TEST(WindowsResources, TheProgramCarriesItsIconInEverySize) {
  const ProgramResources resources;
  ASSERT_NE(resources.module(), nullptr) << "cannot open " << QString::fromWCharArray(program()).toStdString();
  const HRSRC group = FindResourceW(resources.module(), L"IDI_ICON1", MAKEINTRESOURCEW(14));
  ASSERT_NE(group, nullptr) << "no icon IDI_ICON1";
  const auto* bytes = static_cast<const unsigned char*>(
      LockResource(LoadResource(resources.module(), group)));
  ASSERT_NE(bytes, nullptr);
  WORD count = 0;
  std::memcpy(&count, bytes + 4, sizeof count);
  ASSERT_GE(SizeofResource(resources.module(), group), kGroupHeaderBytes + count * kGroupEntryBytes);
  std::vector<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    const int width = bytes[kGroupHeaderBytes + i * kGroupEntryBytes];
    sizes.push_back(width == 0 ? kLargestIconPx : width);
  }
  EXPECT_EQ(sizes, (std::vector<int>{TAMRELO_WINDOWS_ICON_SIZES_PX}));

  // Windows makes an icon of each size the Explorer's views ask for from them.
  for (const int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const auto icon = static_cast<HICON>(
        LoadImageW(resources.module(), L"IDI_ICON1", IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
    EXPECT_EQ(colour.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST(WindowsResources, TheProgramCarriesItsVersion) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(program(), 0, size, data.data()));

  const auto text = [&](const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)) {
      return QString();
    }
    return QString::fromWCharArray(value).trimmed();
  };
  EXPECT_EQ(text(L"ProductName"), QStringLiteral("Tamrelo"));
  EXPECT_EQ(text(L"FileDescription"), QStringLiteral("Tamrelo"));
  EXPECT_EQ(text(L"ProductVersion"), QStringLiteral(TAMRELO_VERSION));
  EXPECT_EQ(text(L"FileVersion"), QStringLiteral(TAMRELO_VERSION));
  EXPECT_FALSE(text(L"CompanyName").isEmpty());
  EXPECT_EQ(text(L"OriginalFilename"), QStringLiteral("tamrelo.exe"));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const QStringList parts = QStringLiteral(TAMRELO_VERSION).split(u'.');
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), parts[0].toUInt());
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), parts[1].toUInt());
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), parts[2].toUInt());
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
