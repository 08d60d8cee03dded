/* The identity of the six modules: their /proc entries, version texts and descriptions. */
#ifndef DRIVER_VERSIONS_H
#define DRIVER_VERSIONS_H

/* /proc entries */
#define IODRIVER_ENTRY "IODriver"
#define AUDIOGATE_ENTRY "AudioGate"
#define EEPROM_ENTRY "EEPROM"
#define HWTIMER_ENTRY "hwtimer"
#define USBLINKWATCH_ENTRY "UsbLinkWatch"
#define PANELLIGHT_ENTRY "PanelLight"

/* Version texts */
#define IODRIVER_VERSION "901.0.109"
#define AUDIOGATE_VERSION "901.0.165"
#define EEPROM_VERSION "904.0.002"
#define HWTIMER_VERSION "901.0.110"
#define USBLINKWATCH_VERSION "901.0.110"
#define PANELLIGHT_VERSION "901.0.177"

/* Descriptions */
#define IODRIVER_DESCRIPTION "Kalvex Uart0  driver"
#define AUDIOGATE_DESCRIPTION "Kalvex AudioGate  driver"
#define EEPROM_DESCRIPTION "Kalvex EEPROM Read/Write driver"
#define HWTIMER_DESCRIPTION "Kalvex HwTimer IRQ driver"
#define USBLINKWATCH_DESCRIPTION "Kalvex UsbLinkWatch IRQ driver"
#define PANELLIGHT_DESCRIPTION "Kalvex PanelLight driver"

#define DRIVER_LICENSE "GPL"

#endif /* DRIVER_VERSIONS_H */
