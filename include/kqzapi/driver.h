/* Starting and ending the use of the library. */
#ifndef KQZAPI_DRIVER_H
#define KQZAPI_DRIVER_H

#include "status.h"

QZ_BEGIN_DECLARATIONS

/* Looks for channels and networks. May be called any number of times; channels keep their index.
 * Drops changes to default configurations that are not committed. Answers QZ_SUCCESS even when it
 * finds nothing. */
QZstatus qzOpenDriver(void);

/* Answers QZ_SUCCESS and releases nothing: open ports stay open. */
QZstatus qzCloseDriver(void);

/* Answers QZ_ERR_NOT_IMPLEMENTED at once, whatever it is given. */
QZstatus qzSetApplicationInfo(void);

QZ_END_DECLARATIONS

/* The three functions below do nothing and answer QZ_SUCCESS at once. The DLL exports them under
 * Microsoft's C++ names, so with Microsoft's compiler only C++ can call them. */
#if defined(_WIN32) && defined(__GNUC__)
#define QZ_EXPORTED_AS(name) __asm__("\"" name "\"")
#else
#define QZ_EXPORTED_AS(name)
#endif

QZstatus qzGetDeviceConfiguration(uint32_t device, uint32_t length, uint8_t* configuration)
    QZ_EXPORTED_AS("?qzGetDeviceConfiguration@@YAFIIPEAE@Z");
QZstatus qzGetDeviceConfigurationLength(uint32_t device, uint32_t* length)
    QZ_EXPORTED_AS("?qzGetDeviceConfigurationLength@@YAFIPEAI@Z");
QZstatus qzSetDeviceConfiguration(uint32_t device, uint32_t length, uint8_t* configuration)
    QZ_EXPORTED_AS("?qzSetDeviceConfiguration@@YAFIIPEAE@Z");

#endif
