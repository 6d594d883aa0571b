if exists (select *
           from tempdb..sysobjects
           where id = object_id('tempdb..[#vp]'))
   drop table [#vp]
