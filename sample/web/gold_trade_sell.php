<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row remain_num_sum="12000" unit_price="52000"/>
  <row remain_num_sum="35" unit_price="52100"/>
  <row remain_num_sum="3" unit_price="52500"/>
  <row remain_num_sum="120" unit_price="53000"/>
  <row remain_num_sum="8" unit_price="53800"/>
  <row remain_num_sum="60" unit_price="54000"/>
  <row remain_num_sum="2" unit_price="55000"/>
</query>
