/*
 * Translates Qt's serial port errors into the component's codes without keeping state.
 * openFailureCode() changes one case for Windows and leaves the rest to lineErrorCode().
 */
#include "qt_errors.h"

namespace tamrelo::link {

using Code = ProcessError::Code;

ProcessError::Code lineErrorCode(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::DeviceNotFoundError: return Code::NotFound;
    case QSerialPort::PermissionError: return Code::PermissionDenied;
    case QSerialPort::OpenError: return Code::OpenFailed;
    case QSerialPort::WriteError: return Code::WriteFailed;
    case QSerialPort::ReadError: return Code::ReadFailed;
    case QSerialPort::ResourceError: return Code::HungUp;
    case QSerialPort::UnsupportedOperationError: return Code::SettingsRejected;
    case QSerialPort::TimeoutError: return Code::WriteTimedOut;
    case QSerialPort::NotOpenError: return Code::NotOpen;
    case QSerialPort::NoError:
    case QSerialPort::UnknownError: break;
  }
  return Code::Unknown;
}

ProcessError::Code openFailureCode(QSerialPort::SerialPortError error, Platform platform) {
  // The same PermissionError gives InUse on Windows and PermissionDenied on Unix.
  if (platform == Platform::Windows && error == QSerialPort::PermissionError) return Code::InUse;
  return lineErrorCode(error);
}

// The result is only a hint for deviceHungUp(): the Windows version returns it as the answer,
// while the Unix version ignores it and polls the line. Errors not listed, such as WriteError,
// give false on both platforms.
bool errorMayMeanDeviceGone(QSerialPort::SerialPortError error, Platform platform) {
  switch (error) {
    case QSerialPort::ResourceError:
      return true;
    case QSerialPort::PermissionError:
    case QSerialPort::UnknownError:
      return platform == Platform::Windows;
    default:
      return false;
  }
}

}  // namespace tamrelo::link
