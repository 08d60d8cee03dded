/* The backlight's pulse-width modulator: clock, output, start and stop, frequency, duty,
 * polarity and status, as the PanelLight requests ask for them. */
#ifndef PANEL_LIGHT_PWM_H
#define PANEL_LIGHT_PWM_H

#include "Drivers/PanelLight/PanelLightIoctl.h"

/* Each takes the request's argument: 0 done, -1 refused. pwm_status gives the item's value. */
int pwm_clock(unsigned long on);
int pwm_output(unsigned long on);
int pwm_start(unsigned long unused);
int pwm_stop(unsigned long unused);
int pwm_set_frequency(unsigned long hz);
int pwm_set_duty(unsigned long percent);
int pwm_polarity(unsigned long inverted);
int pwm_status(unsigned long item);

#endif /* PANEL_LIGHT_PWM_H */
