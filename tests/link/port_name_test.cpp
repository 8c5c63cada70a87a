#include "link/port_name.h"
#include "link/platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::link {
namespace {

struct NameCase {
  const char* commPort;
  const char* device;
};

class UnixDevicePath : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnixDevicePath, MapsCommPortToDevice) {
  EXPECT_EQ(unixDevicePathForCommPort(QString::fromUtf8(GetParam().commPort)),
            QString::fromUtf8(GetParam().device));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnixDevicePath,
    ::testing::Values(NameCase{"COM1", "/dev/ttyS0"},               //
                      NameCase{"COM2", "/dev/ttyS1"},               //
                      NameCase{"COM10", "/dev/ttyS9"},              //
                      NameCase{"com3", "/dev/ttyS2"},               // Windows ignores case
                      NameCase{"COM0", "/dev/COM0"},                // there is no COM0
                      NameCase{"COM01", "/dev/COM01"},              // not a COM number
                      NameCase{"COM", "/dev/COM"},                  //
                      NameCase{"COM1x", "/dev/COM1x"},              //
                      NameCase{"COM-1", "/dev/COM-1"},              //
                      NameCase{"COM9999999", "/dev/COM9999999"},    // too many digits
                      NameCase{"ttyUSB0", "/dev/ttyUSB0"},          //
                      NameCase{"serial/by-id/x", "/dev/serial/by-id/x"},
                      NameCase{"/dev/pts/3", "/dev/pts/3"},         // absolute: as it is
                      NameCase{"/tmp/fuchs", "/tmp/fuchs"},         //
                      NameCase{" COM9 ", "/dev/ttyS8"},             // as typed
                      NameCase{"COM3:", "/dev/ttyS2"},              //
                      NameCase{"\tttyUSB0\n", "/dev/ttyUSB0"},      //
                      NameCase{"   ", ""},                          //
                      NameCase{"", ""}));

TEST(UnixDevicePath, OnlyTheFirst79CharactersNameTheDevice) {
  const QString base = QStringLiteral("/tmp/") + QString(74, QLatin1Char('a'));
  ASSERT_EQ(base.size(), kDeviceNameChars);
  EXPECT_EQ(unixDevicePathForCommPort(base + QStringLiteral("bcdef")), base);
  // The cut comes before the COM rule: "COM1" followed by 75 digits is not COMn.
  EXPECT_EQ(unixDevicePathForCommPort(QStringLiteral("COM1") + QString(100, QLatin1Char('0'))),
            QStringLiteral("/dev/COM1") + QString(75, QLatin1Char('0')));
}

class WindowsDevicePath : public ::testing::TestWithParam<NameCase> {};

TEST_P(WindowsDevicePath, MapsCommPortToDevice) {
  EXPECT_EQ(windowsDevicePathForCommPort(QString::fromUtf8(GetParam().commPort)),
            QString::fromUtf8(GetParam().device));
}

// Windows opens COM10 and above only under the device prefix; COM1 to COM9 and
// other device names open under it too.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowsDevicePath,
    ::testing::Values(NameCase{"COM1", R"(\\.\COM1)"},                    //
                      NameCase{"COM10", R"(\\.\COM10)"},                  //
                      NameCase{"COM256", R"(\\.\COM256)"},                //
                      NameCase{"com3", R"(\\.\com3)"},                    // Windows ignores case
                      NameCase{"COM0", R"(\\.\COM0)"},                    // Windows decides
                      NameCase{R"(\\.\COM12)", R"(\\.\COM12)"},          // prefixed: as it is
                      NameCase{R"(\\.\)", R"(\\.\)"},                    //
                      NameCase{" COM9 ", R"(\\.\COM9)"},                  // as typed
                      NameCase{"COM3:", R"(\\.\COM3)"},                   // as Windows writes it
                      NameCase{"com12:", R"(\\.\com12)"},                 //
                      NameCase{" NUL: ", R"(\\.\NUL)"},                   //
                      NameCase{R"( \\.\COM3 )", R"(\\.\COM3)"},            //
                      NameCase{"C:", R"(\\.\C:)"},                        // a drive
                      NameCase{"", ""}));

// What a user types into the port's field or after --port, read as the name it means.
TEST(TypedPortName, DropsSpacesAndTheColonOfADeviceName) {
  const struct {
    const char* typed;
    const char* name;
  } rows[] = {
      {"COM3", "COM3"},     {" COM9 ", "COM9"},   {"\tCOM1\r\n", "COM1"}, {"COM3:", "COM3"},
      {"com3:", "com3"},    {"NUL:", "NUL"},      {"LPT1:", "LPT1"},     {" COM3: ", "COM3"},
      {"C:", "C:"},         // a drive, not a device name
      {"COM3::", "COM3::"}, {"COM 3:", "COM 3:"}, {"3COM:", "3COM:"},    {":", ":"},
      {R"(\\.\COM3:)", R"(\\.\COM3:)"},  // a device path is as it is
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},      {"ttyÄ0:", "ttyÄ0:"},      {"", ""},
      {"  ", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(typedPortName(QString::fromUtf8(row.typed)), QString::fromUtf8(row.name))
        << row.typed;
  }
}

TEST(WindowsDevicePath, OnlyTheFirst79CharactersNameTheDevice) {
  const QString base = QStringLiteral("COM") + QString(kDeviceNameChars - 3, QLatin1Char('1'));
  EXPECT_EQ(windowsDevicePathForCommPort(base + QStringLiteral("2345")),
            QStringLiteral(R"(\\.\)") + base);
}

// The port a user names must be found among the ports Windows lists, whatever the
// form it reaches the check in: the device path that opens it, or the bare name.
struct ListedCase {
  const char* name;
  const char* device;
  bool listed;
};

class WindowsDeviceIsOneOf : public ::testing::TestWithParam<ListedCase> {};

TEST_P(WindowsDeviceIsOneOf, FindsTheDeviceAmongTheListedPorts) {
  const QStringList listed{QStringLiteral("COM3"), QStringLiteral("COM10")};
  EXPECT_EQ(windowsDeviceIsOneOf(QString::fromUtf8(GetParam().device), listed),
            GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowsDeviceIsOneOf,
    ::testing::Values(ListedCase{"DevicePath", R"(\\.\COM3)", true},
                      ListedCase{"DevicePathSmallLetters", R"(\\.\com3)", true},
                      ListedCase{"TwoDigits", R"(\\.\COM10)", true},
                      ListedCase{"BareName", "COM3", true},
                      ListedCase{"BareNameSmallLetters", "com10", true},
                      ListedCase{"Absent", R"(\\.\COM4)", false},
                      ListedCase{"PrefixOfAListedName", R"(\\.\COM1)", false},
                      ListedCase{"ListedNameIsAPrefix", R"(\\.\COM100)", false},
                      ListedCase{"PrefixOnly", R"(\\.\)", false},
                      ListedCase{"PrefixTwice", R"(\\.\\\.\COM3)", false},
                      ListedCase{"TrailingSpace", R"(\\.\COM3 )", false},
                      ListedCase{"Empty", "", false}),
    [](const auto& row) { return std::string(row.param.name); });

// What the dialog offers on Windows opens: the device a typed COM name leads to is
// found among the ports Windows listed.
TEST(WindowsDeviceIsOneOf, EveryTypedNameLeadsToAListedPort) {
  const QStringList listed{QStringLiteral("COM1"), QStringLiteral("COM9"),
                           QStringLiteral("COM10"), QStringLiteral("COM256")};
  for (const QString& name : listed) {
    EXPECT_TRUE(windowsDeviceIsOneOf(windowsDevicePathForCommPort(name), listed))
        << name.toStdString();
    EXPECT_TRUE(windowsDeviceIsOneOf(windowsDevicePathForCommPort(name.toLower()), listed))
        << name.toStdString();
  }
}

// A name that Windows does not list as a serial port: a port that is not there, or
// something else that answers to the name.
TEST(WindowsUnlistedPortCode, SaysWhetherTheNameIsNoSerialPort) {
  using Code = ProcessError::Code;
  const struct {
    const char* device;
    bool leadsSomewhere;
    Code code;
  } rows[] = {
      {R"(\\.\COM7)", false, Code::NotFound},                   // unplugged
      {R"(\\.\COM7)", true, Code::NotFound},                    // a COM name is a port
      {R"(\\.\com12)", true, Code::NotFound},                   //
      {R"(\\.\NUL)", true, Code::NotASerialDevice},             //
      {R"(\\.\C:\Users\fuchs\hunt.json)", true, Code::NotASerialDevice},
      {R"(\\.\C:\Users)", true, Code::NotASerialDevice},       // a folder
      {R"(\\.\COM0)", true, Code::NotASerialDevice},            // no COM number
      {R"(\\.\tippfehler)", false, Code::NotFound},             //
      {"NUL", true, Code::NotASerialDevice},                    // without the prefix
  };
  for (const auto& row : rows) {
    EXPECT_EQ(windowsUnlistedPortCode(QString::fromUtf8(row.device), row.leadsSomewhere), row.code)
        << row.device << (row.leadsSomewhere ? " (leads somewhere)" : "");
  }
}

// Two names of one device give one key, so that a search asks it once.
TEST(SameDeviceKey, WindowsJoinsTheNamesOfOnePort) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } rows[] = {
      {"COM3", "COM3", true},
      {"COM3", "com3", true},
      {"COM3", R"(\\.\COM3)", true},
      {"COM3", R"(\\.\com3)", true},
      {"COM3", " COM3: ", true},
      {"COM3", "COM30", false},
      {"COM3", "COM4", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(windowsSameDeviceKey(QString::fromUtf8(row.a)) ==
                  windowsSameDeviceKey(QString::fromUtf8(row.b)),
              row.same)
        << row.a << " / " << row.b;
  }
}

TEST(SameDeviceKey, UnixFollowsLinksToTheDevice) {
  if (kThisPlatform != Platform::Unix) GTEST_SKIP() << "Unix rule";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Stand-ins for a device node, its stable name and a second device.
  for (const char* node : {"ttyUSB0", "ttyUSB1"}) {
    QFile f(dir.filePath(QString::fromLatin1(node)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("by-id")));
  const QString stable = dir.filePath(QStringLiteral("by-id/usb-FTDI-if00-port0"));
  ASSERT_TRUE(QFile::link(QStringLiteral("../ttyUSB0"), stable));
  const QString usb0 = dir.filePath(QStringLiteral("ttyUSB0"));
  const QString usb1 = dir.filePath(QStringLiteral("ttyUSB1"));
  const QString gone = dir.filePath(QStringLiteral("gone"));

  EXPECT_EQ(sameDeviceKey(stable), sameDeviceKey(usb0));
  EXPECT_NE(sameDeviceKey(usb1), sameDeviceKey(usb0));
  // A path that leads nowhere is its own key; COM1 is /dev/ttyS0 however it is written.
  EXPECT_EQ(sameDeviceKey(gone), gone);
  EXPECT_EQ(sameDeviceKey(QStringLiteral("COM1")), sameDeviceKey(QStringLiteral("/dev/ttyS0")));
  EXPECT_EQ(sameDeviceKey(QStringLiteral("com1")), sameDeviceKey(QStringLiteral("COM1")));
  EXPECT_NE(sameDeviceKey(QStringLiteral("COM1")), sameDeviceKey(QStringLiteral("COM2")));
}

}  // namespace
}  // namespace tamrelo::link
